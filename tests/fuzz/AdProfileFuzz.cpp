// Testers write ad profiles by hand: any text is a profile or one refusal naming the key.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/ContentError.h"
#include "engine/platform/ads/AdProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::ads::AdProfile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "profile.json");
    } catch (const engine::ContentError&) {}
    return 0;
}
