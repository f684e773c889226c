#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDB.h"
#include "engine/core/Log.h"
#include "engine/core/Session.h"

namespace Common {

// The one data asset of its type, loaded from <content>/data/<T::kAssetKind>/ on first use and
// kept while the asset database that loaded it lives.
template <class T>
class SingleSerializedSO {
public:
    static T& Instance() {
        if (auto live = instance_.lock()) return *live;
        auto assets = engine::AssetDB::Current().LoadAll<T>();
        if (assets.empty()) throw std::runtime_error("Could not find any singleton scrptable object instances in the resources");
        if (assets.size() > 1) engine::Log::Warning("Multiple instances of the singletn scriptable object found in the resourece");
        instance_ = assets.front();
        (void)piece_; // made with the first instance
        return *assets.front();
    }

private:
    static inline std::weak_ptr<T> instance_;
    // The next session may load another content folder.
    static inline const engine::Session::Piece piece_{std::string(T::kAssetKind), [] { instance_.reset(); }};
};

} // namespace Common
