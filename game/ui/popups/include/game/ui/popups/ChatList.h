#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetDB.h"
#include "engine/assets/Sprite.h"

namespace Popup {

// The comments a share post draws from, each with its commenter's picture; a data asset
// (data/ChatList/<name>.json), checked when it loads.
struct ChatList {
    static constexpr std::string_view kAssetKind = "ChatList";
    // Two boxes start the post, so fewer entries cannot fill it.
    static constexpr size_t kMinChats = 2;

    struct Chat {
        std::shared_ptr<engine::Sprite> avatar;
        std::string comment;
    };
    std::vector<Chat> chats;

    static std::shared_ptr<ChatList> FromJson(const nlohmann::json& json, const engine::AssetSource& source);
};

} // namespace Popup
