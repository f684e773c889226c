// Designers write data assets by hand: any file is loaded or refused as broken content, and
// nothing else escapes. One binary per asset kind (FUZZ_ASSET names the type).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/AssetDB.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Material.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/World.h"
#include "engine/ui/SoundList.h"
#include "game/foundation/Level.h"
#include "game/ui/popups/ChatList.h"
#include "game/wardrobe/ResLib.h"
#include "tests/fuzz/FuzzContent.h"

using Asset = FUZZ_ASSET;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzContent& content = FuzzContent::Get();
    content.Put("data/" + std::string(Asset::kAssetKind) + "/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::AssetDB assets(content.Root());
    engine::World world; // the catalogue resolves its board templates as prefabs
    try {
        assets.Load<Asset>("Fuzz");
    } catch (const engine::ContentError&) {}
    return 0;
}
