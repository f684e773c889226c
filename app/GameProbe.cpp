/*
 * Reads the running game for the input drivers and taps its controls. Each query starts again from
 * the current managers and UI layer and keeps nothing between calls. With no UI layer, IsShown and
 * TapControl return false; with no gaming view, OpenChoice, ChoiceCount and CorrectChoice give
 * null, 0 and -1. A board is answered by choice index: CorrectChoice finds it, OpenChoice turns it
 * into an object and TapControl taps that.
 */
#include <algorithm>

#include "app/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayer.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/GamingView.h"
#include "game/ui/UIManager.h"

namespace GameProbe {
namespace {

GamingView* Hud() {
    auto* ui = Manager::UIManager::Instance();
    return ui ? ui->gamingView.Get() : nullptr;
}

nlohmann::ordered_json Girl(const BaseCharacter& girl) {
    nlohmann::ordered_json j;
    j["correctCount"] = girl.correctCount;
    j["totalScore"] = girl.totalScore;
    j["scoreCards"] = {girl.scoreCard1, girl.scoreCard2, girl.scoreCard3};
    return j;
}

} // namespace

engine::UILayer* Ui() { return engine::UILayer::Current(); }

bool IsShown(const std::string& viewOrPopup) {
    engine::UILayer* ui = Ui();
    if (!ui) return false;
    const auto shown = ui->ShownNames();
    return std::find(shown.begin(), shown.end(), viewOrPopup) != shown.end();
}

// An empty result means no reason was found, which is also what a control with none of these three
// components gets. Being not interactable is reported ahead of having no listeners.
std::string IdleReason(const engine::GameObject& control) {
    auto reason = [](const auto* c, int listeners) -> std::string {
        if (!c->interactable) return "is not interactable";
        return listeners == 0 ? "is bound to nothing" : "";
    };
    if (const auto* b = control.GetComponent<engine::Button>()) return reason(b, b->onClick.ListenerCount());
    if (const auto* t = control.GetComponent<engine::Toggle>()) return reason(t, t->onValueChanged.ListenerCount());
    if (const auto* i = control.GetComponent<engine::InputField>()) return reason(i, i->onValueChanged.ListenerCount());
    return "";
}

bool TapControl(engine::GameObject& control) {
    engine::UILayer* ui = Ui();
    return ui && ui->Tap(engine::UILayer::CenterOf(&control));
}

// Null while the choice panel is hidden, so callers ask for index 0 to learn whether a board is
// open.
engine::GameObject* OpenChoice(int index) {
    GamingView* hud = Hud();
    if (!hud || !hud->bottomObj || !hud->bottomObj->ActiveInHierarchy()) return nullptr;
    return hud->selectParent->Child(index);
}

int ChoiceCount() {
    GamingView* hud = Hud();
    return hud && hud->selectParent ? hud->selectParent->ChildCount() : 0;
}

// Finds the answer by picture: the sprite name on each choice's first child is compared with the
// level's entry for the current board. At indexTrigger 2 that is dressUpArray[2]; if the choice at
// index 1 shows that sprite, the result is 1. No level, a board outside the array or no matching
// picture gives -1.
int CorrectChoice() {
    GamingView* hud = Hud();
    auto* levels = Manager::LevelManager::Instance();
    if (!hud || !levels || !levels->currentLevel) return -1;
    const auto& entries = levels->currentLevel->dressUpArray;
    const int board = Manager::GameManager::Instance()->indexTrigger;
    if (board < 0 || board >= static_cast<int>(entries.size())) return -1;
    for (int i = 0; i < hud->selectParent->ChildCount(); ++i) {
        auto* image = hud->selectParent->Child(i)->Child(0)->GetComponent<engine::Image>();
        if (image && image->sprite && image->sprite->name == entries[static_cast<size_t>(board)]) return i;
    }
    return -1;
}

// Keys whose source does not exist are left out, except "shown", which is then an empty list.
nlohmann::ordered_json MatchState() {
    nlohmann::ordered_json state;
    if (auto* res = Manager::ResManager::Instance()) {
        if (res->player) state["player"] = Girl(*res->player.Get());
        if (res->npc) {
            auto npc = Girl(*res->npc.Get());
            npc["npcSelectClothName"] = res->npc->npcSelectClothName;
            state["npc"] = npc;
        }
    }
    if (auto* game = Manager::GameManager::Instance()) state["indexTrigger"] = game->indexTrigger;
    state["shown"] = Ui() ? Ui()->ShownNames() : std::vector<std::string>{};
    if (auto* sound = engine::SoundPlayer::Current()) {
        std::vector<std::string> played;
        for (const auto& s : sound->Played()) played.push_back(s.name);
        state["sounds"] = played;
    }
    return state;
}

} // namespace GameProbe
