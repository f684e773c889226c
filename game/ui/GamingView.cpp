/*
 * Runs the choice panel one board at a time. InitGameView reads the board's entry from the current
 * level, fills the panel and starts the countdown; taps go to Pick, which dresses the player and
 * remembers the piece in currentClothName. When CountDown ends it scores both characters, hides
 * the panel and moves the board index on. That index lives in GameManager, and the next panel
 * appears at the next InitGameView call.
 */
#include "game/ui/GamingView.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ScoreManager.h"
#include "game/foundation/DeZarPosUtils.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/NameUtils.h"
#include "game/wardrobe/ResLib.h"

using Utils::DeZarPosUtils;

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Dereferences without a check, so a current level must be set before the view is shown.
const So::Level& CurrentLevel() { return *Manager::LevelManager::Instance()->currentLevel.Get(); }

// Returns a reference, so the increment in CountDown changes GameManager's own counter.
int& BoardIndex() { return Manager::GameManager::Instance()->indexTrigger; }

} // namespace

void GamingView::Reflect(engine::FieldVisitor& v) {
    v.Field("countDownPrg", countDownPrg);
    v.Field("selectParent", selectParent);
    v.Field("bottomObj", bottomObj);
    v.Field("playerAddScoreVFX", playerAddScoreVFX);
    v.Field("npcAddScoreVFX", npcAddScoreVFX);
}

void GamingView::OnEnable() {
    totalTime = kChoiceSeconds;
    // These lines reset the texts alone; the characters' totalScore fields are not touched here.
    SetTmpTxt(NameUtils::PlayerScoreTxt, "0");
    SetTmpTxt(NameUtils::NpcScoreTxt, "0");
    SetTmpTxt(NameUtils::LevelTxt, "Level " + std::to_string(GameData::Level()));
    SetSprite(NameUtils::ThemeImg, CurrentLevel().themeImg);
    HideSelect();
}

const std::string* GamingView::EntryAt(int index) const {
    const auto& entries = CurrentLevel().dressUpArray;
    // The size is cast to int so that a negative index stays negative in the comparison. With 4
    // entries, 0 to 3 give a pointer, -1 and 4 give null. The pointer refers into the level's own
    // array.
    return index >= 0 && index < static_cast<int>(entries.size()) ? &entries[static_cast<size_t>(index)] : nullptr;
}

void GamingView::InitGameView() {
    // A countdown still running from an earlier board would take time off the same totalTime and
    // score once more, so it is stopped first, even when no entry follows.
    StopRoutine("CountDown");
    // Past the last entry there is no piece to ask for: no panel and no countdown, so the board
    // index can never run past the end of the list.
    const std::string* entry = EntryAt(BoardIndex());
    if (!entry) return;
    totalTime = kChoiceSeconds;
    ShowSelect();
    countDownPrg->SetValue(totalTime);
    SetTxt(NameUtils::TitleTxt, CurrentLevel().theme);
    SetSprite(NameUtils::ThemeImg, CurrentLevel().themeImg);
    SetSelectParentsSprite(*entry);
    StartRoutine("CountDown", CountDown());
    SetSelectButtonsListener();
}

void GamingView::ShowSelect() { bottomObj->SetActive(true); }

void GamingView::HideSelect() { bottomObj->SetActive(false); }

// Puts the wanted piece in one random slot and decoys of the same type in the others. With correct
// = 1, slot 0 gets a decoy, slot 1 the wanted piece, and slot 2 a decoy chosen with both earlier
// names in alreadySet. The slot is drawn from 0 to 2, so selectParent needs at least three
// children for the wanted piece to be sure of a place.
void GamingView::SetSelectParentsSprite(const std::string& spriteName) {
    const Common::ResLib& lib = Common::ResLib::Instance();
    const int correct = engine::Random::RangeInclusive(0, 2);
    std::vector<std::string> alreadySet;
    // Tops are split into suits and the rest, and decoys stay on the wanted piece's side: for a
    // plain top the suits are listed as used up, for a suit the plain tops are.
    if (spriteName.find("top") != std::string::npos) {
        if (!lib.IsSuit(spriteName)) {
            alreadySet = lib.suitSpriteList;
        } else {
            for (auto& sprite : lib.GetSpriteListByType("top"))
                if (!lib.IsSuit(sprite->name)) alreadySet.push_back(sprite->name);
        }
    }
    for (int i = 0; i < selectParent->ChildCount(); ++i) {
        engine::GameObject* picture = selectParent->Child(i)->Child(0);
        if (i == correct) {
            // The picture's object name is the registry key, so the pictures need distinct names;
            // two sharing one would both show the sprite set last.
            SetSprite(picture->name, lib.GetSpriteByName(spriteName));
            alreadySet.push_back(spriteName);
        } else {
            auto decoy = lib.RandomSameTypeSpriteByNameList(spriteName, alreadySet);
            SetSprite(picture->name, decoy);
            if (decoy) alreadySet.push_back(decoy->name);
        }
    }
}

void GamingView::SetSelectButtonsListener() {
    tempIndex_ = BoardIndex();
    // The lambdas capture this local by value, so a tap is matched to the board the panel was
    // built for even after the shared index has moved on.
    const int boardIndex = tempIndex_;
    for (int i = 0; i < selectParent->ChildCount(); ++i) {
        engine::GameObject* choice = selectParent->Child(i);
        if (auto* button = choice->GetComponent<engine::Button>())
            SetButtonListener(*button, [this, choice, boardIndex] { Pick(*choice, boardIndex); });
    }
}

// Frames the camera by the board's wanted entry, then puts on the piece shown in the tapped
// choice. A later tap replaces currentClothName, so the last pick before the countdown ends is the
// one scored.
void GamingView::Pick(engine::GameObject& choice, int boardIndex) {
    auto* res = Manager::ResManager::Instance();
    res->player->PlayChargeVFX();
    if (const std::string* entry = EntryAt(boardIndex)) {
        auto* camera = Manager::CameraManager::Instance();
        const struct {
            const char* word;
            glm::vec3 pos, rot;
        } closeUps[] = {
            {NameUtils::Hair, DeZarPosUtils::CameraHairMovePos, DeZarPosUtils::CameraHairMoveRot},
            {NameUtils::Top, DeZarPosUtils::CameraTopMovePos, DeZarPosUtils::CameraTopMoveRot},
            {NameUtils::Pants, DeZarPosUtils::CameraPantsMovePos, DeZarPosUtils::CameraPantsMoveRot},
            {NameUtils::Shoes, DeZarPosUtils::CameraShoesMovePos, DeZarPosUtils::CameraShoesMoveRot},
            {NameUtils::Hat, DeZarPosUtils::CameraHairMovePos, DeZarPosUtils::CameraHairMoveRot},
            {NameUtils::Dec, DeZarPosUtils::CameraTopMovePos, DeZarPosUtils::CameraTopMoveRot},
        };
        // There is no early exit: if an entry's name holds two of the words, the one further down
        // the table sets the camera last. Hats share the hair close-up and Dec shares the top one.
        for (const auto& c : closeUps)
            if (entry->find(Lower(c.word)) != std::string::npos) camera->SetCameraPos(c.pos, c.rot);
    }
    auto* picture = choice.Child(0) ? choice.Child(0)->GetComponent<engine::Image>() : nullptr;
    // A choice the catalogue could not fill has nothing to put on.
    if (!picture || !picture->sprite) return;
    res->player->SwapCloth(picture->sprite->name);
    currentClothName = picture->sprite->name;
}

engine::Routine GamingView::CountDown() {
    while (totalTime > 0.0f) {
        // The last step can go below zero: 0.01 s left and a 0.016 s frame give -0.006, which is
        // what the bar receives. Scoring follows after one more frame wait.
        totalTime -= engine::Time::deltaTime;
        countDownPrg->SetValue(totalTime);
        co_await engine::WaitFrame{};
    }
    SetPlayerScore();
    SetNpcScore();
    HideSelect();
    // Has to stay last, because Score reads the same index to find the entry the picks are
    // compared with.
    ++BoardIndex();
}

void GamingView::Score(BaseCharacter& girl, const std::string& pick) const {
    const std::string* entry = EntryAt(BoardIndex());
    auto* score = Manager::ScoreManager::Instance();
    // Needs an exact name match; a missing entry counts as a wrong pick.
    if (entry && pick == *entry) {
        girl.correctCount += 1;
        girl.totalScore += score->RandomScoreBySingleCorrect();
    } else {
        girl.totalScore += score->RandomScoreBySingleError();
    }
}

void GamingView::SetPlayerScore() {
    // Without a pick the player gets nothing, not even the points for a wrong one.
    if (currentClothName.empty()) return;
    Score(*Manager::ResManager::Instance()->player.Get(), currentClothName);
    SetPlayerScoreText();
    if (auto* vfx = playerAddScoreVFX.Get()) vfx->Play();
    // Cleared so that this pick cannot be scored again on a board where the player taps nothing.
    currentClothName.clear();
}

// The rival is scored at every countdown end, and her pick stays as it was.
void GamingView::SetNpcScore() {
    Npc* npc = Manager::ResManager::Instance()->npc.Get();
    Score(*npc, npc->npcSelectClothName);
    SetNpcScoreText();
    if (auto* vfx = npcAddScoreVFX.Get()) vfx->Play();
}

void GamingView::SetPlayerScoreText() {
    SetTmpTxt(NameUtils::PlayerScoreTxt, std::to_string(Manager::ResManager::Instance()->player->totalScore));
}

void GamingView::SetNpcScoreText() {
    SetTmpTxt(NameUtils::NpcScoreTxt, std::to_string(Manager::ResManager::Instance()->npc->totalScore));
}
