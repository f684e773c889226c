// Any bytes in the baked content's place are refused whole or read back within the file, never
// read past. The checksum is made right first, so the walk of the file, not the checksum, is what
// the fuzzer reaches.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/assets/BakedContent.h"
#include "engine/assets/BakedFormat.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/ContentHash.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= engine::baked::kHeaderBytes) {
        const std::string_view all(bytes);
        const std::uint64_t sum = engine::Hash64(all.substr(engine::baked::kHeaderBytes),
                                                 engine::Hash64(all.substr(0, engine::baked::kChecksumField)));
        std::memcpy(bytes.data() + engine::baked::kChecksumField, &sum, sizeof sum);
    }
    try {
        const auto baked = engine::BakedContent::FromBytes(std::move(bytes), "fuzz.baked");
        for (const std::string& file : baked.Files())
            if (!baked.Tree(file)) __builtin_trap(); // a listed file is always there
    } catch (const engine::ContentError&) {}
    return 0;
}
