/*
 * Turns the content folder's level, stage, library and wardrobe data into the text of the prefab
 * files and the main scene. BuildStage registers the rig, loads the data, builds the nodes through
 * the part functions and collects the dumped text by path; it writes nothing to disk itself. Parts
 * refer to each other by scene paths such as Stage/Player, so node names and the paths in Managers
 * have to agree. Data that cannot be read, parsed or used as expected ends in a StageError that
 * names the files.
 */
#include "tools/stage/Stage.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/stage/rig/StageRig.h"
#include "tools/stage/Layout.h"

namespace stagegen {
namespace fs = std::filesystem;
namespace {

// A file that will not open and one that will not parse both become a StageError that starts with
// the file's path, since the parser's own message does not know it.
Json Load(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw StageError(file.string() + ": cannot be read");
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        throw StageError(file.string() + ": " + e.what());
    }
}

std::vector<std::string> LevelNames(const fs::path& content) {
    std::vector<std::string> names;
    // Only the file's stem is kept; BuildStage puts the folder and the ending back when it loads
    // the level.
    for (const auto& entry : fs::directory_iterator(content / "data/Level"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // The directory is walked in no fixed order, so sorting keeps the output the same from run to
    // run. The order is by character, not by number: a Level10 would come before a Level2.
    std::sort(names.begin(), names.end());
    return names;
}

Json Managers(const std::vector<std::string>& levelNames) {
    // A manager's own component comes first, with any helpers after it, as the SoundPlayer follows
    // the AudioManager.
    const auto one = [](const std::string& name, const Json& component, const Nodes& more = {}) {
        return Node(name, {}, Nodes{component} + more);
    };
    // The strings are paths to nodes built elsewhere: Stage/TrapDoor/NpcFloor comes from
    // RunwayParts, UI/GamingView from UiRoot, and Stage/Player/MainCamera from the child
    // BuildStage adds to the player. Rename a node and its path here must follow.
    return Group(
        "Managers",
        Nodes{
            one("GameManager", {{"type", "GameManager"}}),
            one("LevelManager", {{"type", "LevelManager"},
                                 {"levels", levelNames},
                                 {"land1", "Stage/Land1"},
                                 {"land2", "Stage/Land2"},
                                 {"envParent", "Stage/Environment"}}),
            one("CameraManager", {{"type", "CameraManager"}, {"mainCamera", "Stage/Player/MainCamera"}}),
            one("ScoreManager", {{"type", "ScoreManager"}}),
            one("ResManager", {{"type", "ResManager"},
                               {"player", "Stage/Player"},
                               {"npc", "Stage/Npc"},
                               {"npcMan", "Stage/NpcMan"},
                               {"boardParent", "Stage/Boards"},
                               {"endTrigger", "Stage/EndTrigger"},
                               {"npcFloor", "Stage/TrapDoor/NpcFloor"},
                               {"rose", RosePath()},
                               {"manClothItem", {{"prefab", "ui/ManClothItem"}}},
                               {"poseSparkleVFX", "Stage/PoseSparkle"},
                               {"dropWaterVFX", "Stage/Water/DropWaterVFX"},
                               {"lightAnimator", "Stage/Lights"},
                               {"captureCamera", "Stage/CaptureCamera"}}),
            DirectorManagerNode(),
            one("AudioManager", {{"type", "AudioManager"}}, {Json{{"type", "SoundPlayer"}, {"soundList", "sounds"}}}),
            one("UIManager", {{"type", "UIManager"}, {"gamingView", "UI/GamingView"}, {"fittingRoomView", "UI/FittingRoomView"}}),
            one("AdManager", {{"type", "AdManager"}}),
        } + AdSettings());
}

// A part built from data files; a member missing or of the wrong kind is named with them.
template <typename Make>
auto From(const std::string& files, Make make) {
    // Only the JSON library's exceptions are reworded; a StageError thrown inside already says
    // what is wrong and passes through as it is.
    try {
        return make();
    } catch (const Json::exception& e) {
        throw StageError(files + ": " + e.what());
    }
}

} // namespace

std::map<std::string, std::string> BuildStage(const fs::path& content) {
    // The clips and holds the rig will have, so the stage names none it lacks.
    RegisterStageRig();
    const std::vector<std::string> levelNames = LevelNames(content);
    // Kept in the order of levelNames, so the levels Environment gets line up with the names
    // LevelManager lists.
    std::vector<Json> levels;
    for (const std::string& name : levelNames) levels.push_back(Load(content / "data/Level" / (name + ".json")));
    const Json items = Load(content / "stage/env_items.json");
    const Json lib = Load(content / "data/ResLib/ResLib.json");
    const Json looks = Load(content / "wardrobe/looks.json");

    // Returned only once everything is built, so a failure on the way gives the caller an
    // exception and never half a set.
    std::map<std::string, std::string> files;
    From("data/ResLib/ResLib.json", [&] {
        // The key picks the board to build and the value is its prefab path, used as the file
        // name. Two kinds with the same path would share one file, the later replacing the
        // earlier.
        for (const auto& [kind, prefab] : lib.at("boardDic").items())
            files["prefabs/" + prefab.get<std::string>() + ".json"] = Dump(BoardPrefab(kind));
        return 0;
    });
    for (const PopupMaker& popup : Popups()) files["prefabs/ui/" + popup.name + ".json"] = Dump(popup.make());
    files["prefabs/ui/ManClothItem.json"] = Dump(ManClothItemPrefab());

    const std::string wardrobe = "data/ResLib/ResLib.json with wardrobe/looks.json";
    // Not const, unlike the rival, because the camera is added to its children next.
    Json player = From(wardrobe,
                       [&] { return Girl("Stage/Player", "Player", "Player", FromGame(Poses::OriginalPlayerPos), lib, looks); });
    // The camera rides on the player from the start, at her start pose.
    player["children"].push_back(Node("MainCamera", {FromGame(Poses::OriginalCameraPos), FromGame(Poses::OriginalCameraRot)},
                                      {Json{{"type", "Camera"}, {"fieldOfView", 50}, {"farClipPlane", 300}},
                                       Json{{"type", "FixCameraWidth"}}, Json{{"type", "CameraFollow"}}}));
    const Json rival = From(wardrobe, [&] { return Girl("Stage/Npc", "Npc", "Npc", FromGame(Poses::OriginalNpcPos), lib, looks); });
    // Land1 ends at the -38.0 where Land2 starts; move one and the other must move too, or the two
    // stretches would gap or overlap.
    const Json stage = Group("Stage", Nodes{
                                          Land("Land1", kRunwayStart, -38.0, 4),
                                          Land("Land2", -38.0, kRunwayEnd, 4),
                                          Catwalk(),
                                          From("data/Level with stage/env_items.json", [&] { return Environment(levels, items); }),
                                          player,
                                          rival,
                                          From(wardrobe, [&] { return Boyfriend(lib, looks); }),
                                          FittingRoomSpot(),
                                          FittingRoomLights(),
                                      } + RunwayParts());
    files["scenes/Main.json"] = Dump(Json{{"objects", {Managers(levelNames), stage, UiRoot()}}});
    return files;
}

} // namespace stagegen
