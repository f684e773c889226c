#pragma once
#include <string>
#include <string_view>

#include "tools/art/Fabric.h"

namespace art {

// One wardrobe entry as the catalogue describes it.
struct Look {
    std::string name;  // the picture's name
    std::string kind;  // hair, top, suit, pants, shoes, hat, handheld, man
    std::string style; // the silhouette
    std::string label;
    Color color;
    Color accent;
    Pattern pattern = Pattern::Plain;

    // Whether a word of the name (jersey_top_blue: jersey, top, blue) is `word`: two looks of
    // one style are told apart by their names.
    bool Named(std::string_view word) const;
};

// The look's own fabric, its print seeded by its name.
Fabric FabricOf(const Look& look);

} // namespace art
