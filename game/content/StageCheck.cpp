/*
 * Tests a loaded scene against the catalogue and the levels. CheckStage runs CheckRoles first,
 * because the later steps use the manager instances without testing them again, then goes through
 * both girls, the board slots, the level items, the land, the HUD and the fitting room. Faults
 * found in these steps throw at once, so a maker sees the first one only. The report is passed on
 * to ContentCheck::CheckLevels, which runs last, when the stage itself has passed. CheckPopup
 * stands apart and takes the root of a single popup.
 */
#include "game/content/StageCheck.h"

#include <algorithm>
#include <set>

#include "engine/assets/ContentError.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIView.h"
#include "game/content/ContentCheck.h"
#include "game/flow/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/ScoreManager.h"
#include "game/stage/AudioManager.h"
#include "game/stage/Npc.h"
#include "game/stage/Player.h"
#include "game/stage/ResManager.h"
#include "game/ui/FittingRoomView.h"
#include "game/ui/GamingView.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/SocialSharePopup.h"

namespace StageCheck {
namespace {

using engine::ContentError;

// Turns a pointer that may be null into a reference, or throws. Callers either bind the result and
// go on without a null test, or drop it and use the call as a bare check.
template <class T>
T& Required(T* thing, const std::string& file, const std::string& entry, const std::string& rule) {
    if (!thing) throw ContentError(file, entry, rule);
    return *thing;
}

// Two default garments must be there whatever the catalogue holds. After that each catalogue
// sprite is tested by its kind: an ordinary piece must be a child of the girl under the sprite's
// exact name, while a handheld one must be known to her handheld list and have an animator layer
// to hold it.
void CheckGirl(const BaseCharacter& girl, const Common::ResLib& lib, const std::string& file) {
    const std::string path = girl.gameObject()->Path();
    for (const char* name : {"default_top", "default_pants"})
        Required(girl.gameObject()->FindChild(name), file, path, std::string("needs a direct child \"") + name + "\"");
    for (const auto& sprite : lib.clothSpriteList) {
        const std::string& name = sprite->name;
        if (KindTokenOf(name) != "handheld") {
            Required(girl.gameObject()->FindChild(name), file, path,
                     "needs a direct child named \"" + name + "\" for that catalogue piece");
            continue;
        }
        // The result is the test: false means that her list has no piece of this name.
        if (!girl.ShowHandheldByName(name)) throw ContentError(file, path, "needs \"" + name + "\" in its handheldList");
        engine::Animator& animator = Required(girl.animator.Get(), file, path, "needs its animator set");
        // The layer is looked up by the first part of the split name, so pieces that share that
        // part share one layer. A negative index means the animator has no such layer.
        const std::string layer = SplitName(name).front();
        if (animator.GetLayerIndex(layer) < 0)
            throw ContentError(file, path, "needs an animator layer \"" + layer + "\" to hold \"" + name + "\"");
    }
}

// Every manager the game calls through its instance, and every view and popup it shows by name.
void CheckRoles(const std::string& file) {
    // Presence is read into a table first, so that one loop can name whichever manager is missing.
    // A manager added to the game's calls needs a row here, or CheckStage could go on to use a
    // null instance.
    const std::pair<const char*, bool> managers[] = {
        {"GameManager", Manager::GameManager::Instance() != nullptr},
        {"CameraManager", Manager::CameraManager::Instance() != nullptr},
        {"ScoreManager", Manager::ScoreManager::Instance() != nullptr},
        {"AudioManager", Manager::AudioManager::Instance() != nullptr},
        {"ResManager", Manager::ResManager::Instance() != nullptr},
        {"LevelManager", Manager::LevelManager::Instance() != nullptr},
        {"UIManager", Manager::UIManager::Instance() != nullptr},
    };
    for (const auto& [name, present] : managers)
        if (!present) throw ContentError(file, name, "the scene needs one: the game calls it");
    // Safe to dereference only after the loop above has shown that the CameraManager exists.
    Required(Manager::CameraManager::Instance()->mainCamera.Get(), file, "CameraManager.mainCamera", "must be set");

    const engine::UILayer& layer = Required(engine::UILayer::Current(), file, "UILayer", "the scene needs one");
    const auto views = layer.gameObject()->GetComponentsInChildren<engine::UIView>();
    // Views are matched by their viewName, not by the name of their object, and count only when
    // they sit under the layer's object.
    for (const char* name : {"LoadingView", "MainView", "GamingView", "FittingRoomView", "PunishmentSelectView"})
        if (std::none_of(views.begin(), views.end(), [&](const engine::UIView* v) { return v->viewName == name; }))
            throw ContentError(file, std::string("view \"") + name + "\"",
                               "the scene needs a UIView of that name under " + layer.gameObject()->Path());
    // Popups are looked up as names in the layer's list, not as objects in the scene.
    for (const char* name : {"DefeatPopup", "ScoreCardPopup", "SkipPopup", "TakingPicture", "VictoryPopup", "NewUnlockPopup"})
        if (std::find(layer.popupNames.begin(), layer.popupNames.end(), name) == layer.popupNames.end())
            throw ContentError(file, std::string("popup \"") + name + "\"",
                               "must be in " + layer.gameObject()->Path() + " UILayer.popupNames");
}

// The room clones its cells from the template into its list, shows its note when nothing is
// unlocked, and dresses the boyfriend through his first child.
void CheckFittingRoom(const Manager::ResManager& res, const Manager::UIManager& ui, const std::string& file) {
    const auto& room = Required(ui.fittingRoomView.Get(), file, "UIManager.fittingRoomView", "must be set");
    Required(room.content.Get(), file, "FittingRoomView.content", "must be set");
    Required(room.noCloth.Get(), file, "FittingRoomView.noCloth", "must be set");
    const auto& npcMan = Required(res.npcMan.Get(), file, "ResManager.npcMan", "must be set");
    // The order matters: npcMan must be known to exist before its first child is asked for.
    Required(npcMan.Child(0), file, npcMan.Path(), "needs a first child holding the outfit pieces");
    const auto& cell = Required(res.manClothItem.Get(), file, "ResManager.manClothItem", "must be set");
    const std::string entry = "ResManager.manClothItem";
    // These rules are tested on the template itself, since every cell cloned from it has the same
    // parts.
    Required(cell.GetComponent<ItemUI>(), file, entry, "an outfit cell needs an ItemUI");
    Required(cell.GetComponent<engine::Button>(), file, entry, "an outfit cell needs a Button");
    for (const char* mark : {"Icon", "Select", "New"})
        Required(cell.FindChild(mark), file, entry, std::string("an outfit cell needs a child \"") + mark + "\"");
}

} // namespace

void CheckStage(const Common::ResLib& lib, const std::vector<std::shared_ptr<So::Level>>& levels, const std::string& file,
                engine::ContentReport& report) {
    CheckRoles(file);
    auto& res = *Manager::ResManager::Instance();
    CheckGirl(Required(res.player.Get(), file, "ResManager.player", "must be set"), lib, file);
    CheckGirl(Required(res.npc.Get(), file, "ResManager.npc", "must be set"), lib, file);

    // Starts at 0, so with no levels any number of slots is enough. Lists of 5, 8 and 6 entries
    // give 8: a board parent with 7 slots throws, one with 8 passes.
    size_t longest = 0;
    for (const auto& level : levels) longest = std::max(longest, level->dressUpArray.size());
    const auto& slots = Required(res.boardParent.Get(), file, "ResManager.boardParent", "must be set");
    if (static_cast<size_t>(slots.ChildCount()) < longest)
        throw ContentError(file, slots.Path(),
                           "has " + std::to_string(slots.ChildCount()) + " board slots, and the longest dress-up list needs " +
                               std::to_string(longest));

    // The manager's own list is tested for being empty here, while the loops around it walk the
    // levels passed in.
    auto& levelManager = *Manager::LevelManager::Instance();
    // Level n plays entry n - 1, and past the end one drawn at random: none leaves nothing to play.
    if (levelManager.levels.empty())
        throw ContentError(file, levelManager.gameObject()->Path() + ": LevelManager.levels", "needs at least one level");
    const auto& env = Required(levelManager.envParent.Get(), file, "LevelManager.envParent", "must be set");
    // The name is written in the level's file, so that file is blamed, and the scene is mentioned
    // only as the place that was searched.
    for (const auto& level : levels)
        for (const auto& item : level->itemNames)
            if (!env.FindChild(item))
                throw ContentError("data/Level/" + level->name + ".json", "itemNames \"" + item + "\"",
                                   "names no environment item under " + env.Path() + " in " + file);
    // Both lands go through the same test, and every direct child must be drawable. A land without
    // children passes, because there is no tile to refuse.
    for (engine::GameObject* land : {levelManager.land1.Get(), levelManager.land2.Get()}) {
        const auto& l = Required(land, file, "LevelManager.land1/land2", "must be set");
        for (const auto& tile : l.Children())
            if (!tile->GetComponent<engine::MeshRenderer>())
                throw ContentError(file, tile->Path(), "a land piece needs a MeshRenderer for the level's ground");
    }

    auto& ui = *Manager::UIManager::Instance();
    auto& hud = Required(ui.gamingView.Get(), file, "UIManager.gamingView", "must be set");
    const auto& choices = Required(hud.selectParent.Get(), file, "GamingView.selectParent", "must be set");
    if (choices.ChildCount() < 3) throw ContentError(file, choices.Path(), "the HUD needs at least three choice buttons");
    // Collects the picture names seen so far. Inserting a name already in the set gives false, so
    // with pictures "a", "b", "a" the third one is reported.
    std::set<std::string> pictureNames;
    for (const auto& choice : choices.Children()) {
        // The picture is the first child by position, so putting another object ahead of it in the
        // button would fail this check.
        engine::GameObject* picture = choice->Child(0);
        if (!picture || !picture->GetComponent<engine::Image>())
            throw ContentError(file, choice->Path(), "a choice button's first child needs an Image");
        if (!pictureNames.insert(picture->name).second)
            throw ContentError(file, picture->Path(), "each choice picture needs a name of its own");
    }
    CheckFittingRoom(res, ui, file);
    // The number of buttons really in the scene replaces the default kChoiceCount, so a HUD with
    // three buttons has its levels judged for three choices, not four.
    ContentCheck::CheckLevels(lib, levels, report, choices.ChildCount());
}

// Every SocialSharePopup under the root is tested, and a popup that has none passes.
void CheckPopup(const engine::GameObject& root, const std::string& file) {
    for (const auto* share : root.GetComponentsInChildren<SocialSharePopup>())
        if (!share->chatList)
            throw ContentError(file, share->gameObject()->Path() + ": SocialSharePopup.chatList",
                               "must name a comment list: the post opens with two of its comments");
}

} // namespace StageCheck
