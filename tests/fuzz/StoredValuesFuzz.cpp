// The save may hold anything: values written by an older or newer game, or damaged on disk.
// Reading every key must give playable values and never crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/assets/AssetDB.h"
#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameData.h"
#include "tests/fuzz/FuzzContent.h"

namespace {
const char* const kKeys[] = {GameData::kLevelKey, GameData::kGemKey, GameData::kManClothListKey, GameData::kUnlockingClothKey};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The catalogue seeds the outfit list, and it resolves its board templates as prefabs.
    static engine::AssetDB assets(FuzzContent::Get().Root());
    static engine::World world;
    auto store = engine::KeyValueStore::InMemory();
    // First byte: which key, and whether the value is stored as an integer or as text.
    const char* key = kKeys[data[0] % 4];
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 4) {
        std::int64_t number = 0;
        std::memcpy(&number, rest.data(), std::min(rest.size(), sizeof number));
        store.SetString(key, std::to_string(number));
        store.SetInt(key, static_cast<int>(number));
    } else {
        store.SetString(key, rest);
    }
    GameData::UseStore(&store);
    if (GameData::Level() < 1) __builtin_trap();
    GameData::Gem();
    for (const auto& cloth : GameData::ManClothList())
        if (cloth.name.empty()) __builtin_trap();
    GameData::CurrentUnlockingCloth();
    // A victory on whatever was read, paying up to far past an int, stays within the counts.
    GameData::SaveVictory({(static_cast<long long>(data[0]) << 32) - (1LL << 38), std::nullopt});
    if (GameData::Gem() < 0 || GameData::Level() < 1) __builtin_trap();
    GameData::UseStore(nullptr);
    return 0;
}
