#pragma once
#include <string>

// The saved state of one boyfriend outfit; members in the order of the stored JSON.
struct ManClothToSaveLocal {
    std::string name;
    int isUnlock = 0;
    int prgIndex = 0;
    int isCurrentSelect = 0;
    int isNew = 0;

    bool operator==(const ManClothToSaveLocal&) const = default;
};
