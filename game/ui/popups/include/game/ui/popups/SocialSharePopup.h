#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetDB.h"
#include "engine/assets/Picture.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/BaseUIView.h"
#include "game/ui/popups/ChatList.h"

class BulletChatBox;

// The mock social post after a won match: the photo, like and share counters, and rows of
// comments scrolling right to left, each comment box spawning its successor on its row.
class SocialSharePopup : public UI::BaseUI::BaseUIView {
public:
    ENGINE_COMPONENT(SocialSharePopup)
    using Chat = Popup::ChatList::Chat;

    // The photo of the romance scene, written before the popup is shown.
    inline static engine::Picture Screenshot;

    engine::Handle<engine::Image> screenshotImage;
    engine::Handle<engine::GameObject> bulletChatContainer;
    engine::Handle<BulletChatBox> bulletChatTemplate;
    engine::Handle<BulletChatBox> box01;
    engine::Handle<BulletChatBox> box02;
    engine::Handle<engine::TextLabel> likeCountTxt;
    engine::Handle<engine::TextLabel> transmitCountTxt;
    // The comments to draw from: a comment list asset.
    engine::AssetRef<Popup::ChatList> chatList;
    std::vector<Chat> bulletChatList;

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void InitPopup();
    void SpawnBulletChatBox(float yPos);
    void SetLikeCount();
    void SetTransmitCount();
    void Next();

    // A count as the post shows it, in thousands: at most one decimal, an exact half rounded up,
    // none when it is 0, then "k".
    static std::string FormatThousands(long long count);
    // total x level x level + 100: the like count. It saturates at the top of a long long, which
    // only a total and a level near their own tops reach.
    static long long BaseNumber(int totalScore, int level);
};
