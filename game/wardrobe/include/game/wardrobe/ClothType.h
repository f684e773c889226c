#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ClothType { Hair = 0, Top = 1, Pants = 2, Shoes = 3, Hat = 4, Handheld = 5 };

// "Hair", "Top", ... as the enumerator is spelled.
std::string_view ClothTypeName(ClothType type);
// The lower-case kind token: "hair", "top", ...
std::string KindToken(ClothType type);
// Exact, case-sensitive parse of an enumerator name.
std::optional<ClothType> ParseClothType(std::string_view name);
const std::vector<ClothType>& AllClothTypes();

// Clothing names are "_"-separated tokens; the second one is the kind token.
std::vector<std::string> SplitName(std::string_view name);
// The second token, or "" when the name has fewer than two.
std::string KindTokenOf(std::string_view clothName);
// The kind named by the second token: upper-case its first letter, then parse exactly.
std::optional<ClothType> ClothTypeOf(std::string_view clothName);

// A boyfriend outfit's pieces carry its name in lower case as their first token ("cloth2_outfit").
std::string ManClothPieceToken(std::string_view outfitName);
