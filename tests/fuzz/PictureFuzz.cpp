// Any bytes in a picture's place decode whole or are refused with a reason, never read past.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto picture = engine::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (picture && picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) __builtin_trap();
    return 0;
}
