// A character file is untrusted: any bytes are a model or one refusal naming the entry.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/ContentError.h"
#include "engine/model/GltfReader.h"
#include "game/stage/CharacterModels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const engine::ModelRules rules = CharacterModelRules();
    try {
        engine::ReadModel(std::span(data, size), "model.glb", rules);
    } catch (const engine::ContentError&) {}
    return 0;
}
