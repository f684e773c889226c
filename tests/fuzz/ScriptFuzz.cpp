// Input scripts are written by testers by hand: any text parses to commands or to one error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "engine/platform/UtcClock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto commands = ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!commands && error.empty()) __builtin_trap(); // a refusal must say why
    if (commands)
        for (const auto& command : *commands)
            if (!(command.seconds >= 0 && command.seconds <= engine::UtcClock::kMostAdvanceSeconds)) __builtin_trap();
    return 0;
}
