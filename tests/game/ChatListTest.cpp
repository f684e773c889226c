// The share post's comment list as content: each broken rule named with its file and entry.
#include <gtest/gtest.h>

#include "engine/assets/AssetDB.h"
#include "game/ui/popups/ChatList.h"
#include "tests/game/TempContent.h"

namespace {

// Each case loads one comment list through a new AssetDB over its own temporary folder, so no
// cached asset or file passes from case to case.
TEST(ChatListContent, BrokenCommentListsAreReportedWithTheEntryAndTheRule) {
    struct Case {
        // A null message marks the list that must load; otherwise it is a piece of the expected
        // error text.
        const char* json;
        const char* message;
    };
    for (const Case c : {
             Case{R"({"chats": [{"avatar": "a", "comment": "Hi"}, {"avatar": "b", "comment": "Yo"}]})", nullptr},
             Case{R"({"chats": [{"avatar": "a", "comment": "Hi"}]})", "chats: needs at least 2 comments"},
             Case{R"({"chats": [{"avatar": "a", "comment": "Hi"}, {"avatar": "nobody", "comment": "Yo"}]})",
                  "chats[1].avatar: \"nobody\" must be a picture in sprites/"},
             Case{R"({"chats": [{"avatar": "a", "comment": ""}, {"avatar": "b", "comment": "Yo"}]})",
                  "chats[0].comment: must not be empty"},
             Case{R"({"chats": [{"avatar": "../a", "comment": "Hi"}, {"avatar": "b", "comment": "Yo"}]})",
                  "chats[0].avatar: \"../a\" must be a picture in sprites/"},
             Case{R"({"comments": []})", "chats: must be a list"},
         }) {
        TempContent content;
        // Both pictures exist in each case, so "a" and "b" resolve and only the fault under test
        // can raise the error. "nobody" fails because no such picture is written.
        content.Write("sprites/a.png", "png");
        content.Write("sprites/b.png", "png");
        content.Write("data/ChatList/comments.json", c.json);
        engine::AssetDB db(content.Root());
        if (!c.message) {
            // Two comments are the smallest list accepted, one fewer being the next case.
            EXPECT_EQ(db.Load<Popup::ChatList>("comments")->chats.size(), 2u);
            continue;
        }
        try {
            db.Load<Popup::ChatList>("comments");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& e) {
            // The file and the rule are looked up separately, which leaves the rest of the message
            // free to change.
            EXPECT_NE(std::string(e.what()).find("data/ChatList/comments.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
