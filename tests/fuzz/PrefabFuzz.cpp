// Prefab and scene files share one reader: any file builds or is refused as broken content,
// and a refusal leaves nothing half-built behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetDB.h"
#include "engine/assets/ContentError.h"
#include "engine/core/World.h"
#include "engine/scene/Prefabs.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzContent& content = FuzzContent::Get();
    content.Put("prefabs/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::AssetDB assets(content.Root());
    engine::World world;
    try {
        engine::Prefabs::Get("Fuzz");
    } catch (const engine::ContentError&) {}
    world.Frame(1.0f / 60.0f);
    return 0;
}
