#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The UI font, shared by the renderer (which draws with it) and the UI layer (which sizes boxes
// to their text, also in headless runs where nothing is drawn).

// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);
// Where the font is looked for, in order: <content>/fonts, then the system's DejaVu fonts.
std::vector<std::filesystem::path> UiFontCandidates(const std::filesystem::path& contentRoot);

// The width of one line of text at that em size, in the same units. Uses the font of the current
// content folder; without a font, an average letter width.
float TextWidth(const std::string& utf8, float fontSize);

} // namespace engine
