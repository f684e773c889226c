/*
 * Turns the JSON of a comment list into a ChatList, loading each avatar sprite along the way. The
 * first broken rule throws a ContentError naming the file and the entry, so a caller gets a
 * complete list or none.
 */
#include "game/ui/popups/ChatList.h"

#include <filesystem>

#include "engine/assets/JsonRead.h"

namespace Popup {

std::shared_ptr<ChatList> ChatList::FromJson(const nlohmann::json& json, const engine::AssetSource& source) {
    if (!json.is_object() || !json.contains("chats") || !json["chats"].is_array())
        throw engine::ContentError(source.file, "chats", "must be a list of {\"avatar\", \"comment\"} entries");
    auto list = std::make_shared<ChatList>();
    const auto& entries = json["chats"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = "chats[" + std::to_string(i) + "]";
        const auto& chat = entries[i];
        if (!chat.is_object()) throw engine::ContentError(source.file, entry, "must be an object");
        // Carries the entry's index into the source label handed to the field reads, for example
        // "chats[3]" after the file.
        const engine::AssetSource at{source.name, source.file + ": " + entry};
        const std::string avatar = engine::json_read::String(chat, at, "avatar");
        const std::string comment = engine::json_read::String(chat, at, "comment");
        if (comment.empty()) throw engine::ContentError(source.file, entry + ".comment", "must not be empty");
        const auto picture = engine::AssetDB::Current().Root() / "sprites" / (avatar + ".png");
        // The avatar is a bare file name: an empty one would look for ".png", and a slash or
        // backslash would point to another folder.
        if (avatar.empty() || avatar.find_first_of("/\\") != std::string::npos || !std::filesystem::exists(picture))
            throw engine::ContentError(source.file, entry + ".avatar", "\"" + avatar + "\" must be a picture in sprites/");
        list->chats.push_back({engine::Sprite::Get(avatar), comment});
    }
    // SocialSharePopup::InitPopup indexes two drawn comments without a check, so it relies on this
    // minimum.
    if (list->chats.size() < kMinChats)
        throw engine::ContentError(source.file, "chats", "needs at least " + std::to_string(kMinChats) + " comments");
    return list;
}

} // namespace Popup
