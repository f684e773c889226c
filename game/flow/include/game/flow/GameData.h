#pragma once
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/ManClothToSaveLocal.h"

namespace engine {
class KeyValueStore;
}

// The whole persisted progress. Every property goes to the key-value store at the moment it is
// used, so each value survives a restart as soon as it is set.
class GameData {
public:
    static constexpr const char* kLevelKey = "level";
    static constexpr const char* kGemKey = "gem";
    static constexpr const char* kManClothListKey = "manClothList";
    static constexpr const char* kUnlockingClothKey = "currentUnlcockingCloth";
    static constexpr const char* kMutedKey = "muted";
    // Diamonds and levels stop here rather than overflow; a stored value past it is damaged.
    static constexpr int kMostCount = INT_MAX;

    // What a won match leaves behind: its diamonds (less a price paid for an outfit), the outfit
    // list when an outfit was unlocked or let go, and the next level.
    struct Victory {
        long long diamonds = 0;
        std::optional<std::vector<ManClothToSaveLocal>> clothList;
    };

    // Attaches the store and sets the class defaults, as at app start.
    static void UseStore(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();

    static int Level();
    static void SetLevel(int value);
    static int Gem();
    static void SetGem(int value);
    // A fresh list on every get; seeded from the catalogue when nothing is stored yet.
    static std::vector<ManClothToSaveLocal> ManClothList();
    static void SetManClothList(const std::vector<ManClothToSaveLocal>& list);
    // The player's mute, 0 or 1 in the store; any other stored value is set aside as unmuted.
    static bool Muted();
    static void SetMuted(bool muted);
    static std::string CurrentUnlockingCloth();
    static void SetCurrentUnlockingCloth(const std::string& value);
    // Saves the victory in one write, so a killed app can neither pay a level twice nor lose a
    // paid one; the counts saturate at kMostCount.
    static void SaveVictory(const Victory& won);

    static std::string ToJson(const std::vector<ManClothToSaveLocal>& list);
    // A stored outfit list as read: every entry that could be read (a flag may be a whole number
    // or a boolean; a missing member reads as a fresh outfit's), the indices of those that could
    // not, and how many members were missing.
    struct ReadList {
        std::vector<ManClothToSaveLocal> list;
        std::vector<size_t> unreadable;
        int filled = 0;
    };
    // Null when the text is not a JSON array.
    static std::optional<ReadList> ParseList(const std::string& text);

private:
    static std::string Seed();
    static std::string ListProblem(const ReadList& read);
    // Why a stored list is no use at all, or empty when it may go on.
    static std::string UselessListProblem(const std::optional<ReadList>& read);
    // The stored int, or null when none is stored; a value of another kind, or one below
    // `lowest`, is set aside and replaced by the fallback.
    static std::optional<int> StoredInt(const char* key, const std::string& problem, int lowest, int fallback);
    // Keeps a damaged value, exactly as stored, under "<key>.damaged" (then ".damaged2", ...) and warns.
    static void SetAside(const std::string& key, const std::string& problem, const std::string& recovery = "starts afresh");

    static inline engine::KeyValueStore* store_ = nullptr;
    static inline int level_ = 1;
    static inline int gem_ = 0;
    static inline std::vector<ManClothToSaveLocal> manClothList_;
    static inline std::string currentUnlcockingCloth_;
};
