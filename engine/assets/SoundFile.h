#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What the start can afford for a sound file: it is a regular file within limits::kSoundFileBytes.
// False with `why` filled otherwise.
bool CheckSoundFile(const std::filesystem::path& path, std::string& why);

// An Ogg Vorbis sound decoded to its end, as the mixer will: false with `why` filled when a page
// or packet is damaged, the stream is cut short, or it plays longer than limits::kSoundSeconds.
// Desktop only (check-content); the page's player decodes in the browser.
bool DecodesAsOggVorbis(std::string_view bytes, std::string& why);
bool DecodeSoundFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
