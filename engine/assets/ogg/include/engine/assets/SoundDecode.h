#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// The desktop's decoder, for check-content: the page plays its sounds through the browser's.
namespace engine {

// An Ogg Vorbis sound decoded to its end, as the mixer will: false with `why` filled when a page
// or packet is damaged, the stream is cut short, or it plays longer than limits::kSoundSeconds.
bool DecodesAsOggVorbis(std::string_view bytes, std::string& why);
bool DecodeSoundFile(const std::filesystem::path& path, std::string& why);

} // namespace engine
