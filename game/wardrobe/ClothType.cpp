/*
 * Turns clothing kinds into text and back, and reads the kind out of a clothing name. ClothTypeOf
 * chains the helpers: SplitName cuts the name at underscores, KindTokenOf takes the second token,
 * and ParseClothType matches it against ClothTypeName for the kinds in AllClothTypes. A new kind
 * therefore needs both a case in the switch and an entry in that list.
 */
#include "game/wardrobe/ClothType.h"

#include <cctype>

std::string_view ClothTypeName(ClothType type) {
    switch (type) {
    case ClothType::Hair: return "Hair";
    case ClothType::Top: return "Top";
    case ClothType::Pants: return "Pants";
    case ClothType::Shoes: return "Shoes";
    case ClothType::Hat: return "Hat";
    case ClothType::Handheld: return "Handheld";
    }
    return "";
}

std::string KindToken(ClothType type) {
    std::string token(ClothTypeName(type));
    token[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(token[0])));
    return token;
}

std::optional<ClothType> ParseClothType(std::string_view name) {
    for (ClothType type : AllClothTypes())
        if (ClothTypeName(type) == name) return type;
    return std::nullopt;
}

const std::vector<ClothType>& AllClothTypes() {
    static const std::vector<ClothType> all{ClothType::Hair,  ClothType::Top, ClothType::Pants,
                                            ClothType::Shoes, ClothType::Hat, ClothType::Handheld};
    return all;
}

std::vector<std::string> SplitName(std::string_view name) {
    std::vector<std::string> tokens;
    size_t start = 0;
    while (true) {
        const size_t cut = name.find('_', start);
        // At the last token cut is npos, and substr clamps the huge count to the end of the name.
        // Empty tokens are kept: "a__b" gives "a", "" and "b".
        tokens.emplace_back(name.substr(start, cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return tokens;
}

std::string KindTokenOf(std::string_view clothName) {
    auto tokens = SplitName(clothName);
    return tokens.size() >= 2 ? tokens[1] : std::string();
}

std::optional<ClothType> ClothTypeOf(std::string_view clothName) {
    std::string kind = KindTokenOf(clothName);
    if (kind.empty()) return std::nullopt;
    // "x_top_1" gives "top", then "Top", then ClothType::Top. Only the first letter changes, so
    // "x_TOP_1" stays "TOP" and yields nullopt.
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    return ParseClothType(kind);
}

std::string ManClothPieceToken(std::string_view outfitName) {
    std::string token(outfitName);
    for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return token;
}
