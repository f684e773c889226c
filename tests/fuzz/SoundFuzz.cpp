// Any bytes in a sound's place decode to their end or are refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/SoundDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    engine::DecodesAsOggVorbis(std::string_view(reinterpret_cast<const char*>(data), size), why);
    return 0;
}
