#pragma once
// The stage scene and its prefabs, built from the wardrobe, level and stage data.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/stage/Node.h"

namespace stagegen {

// Content the stage cannot be built from, with what is wrong.
struct StageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A clip the rig plays, or a StageError when the rig has none of that name.
const std::string& RequireClip(const std::string& clip);

// Each file the generator writes, by its path under content/, with its text.
std::map<std::string, std::string> BuildStage(const std::filesystem::path& content);

// The parts of the stage.
Json Land(const std::string& name, Num zFrom, Num zTo, int pieces);
Json Catwalk();
Json TrapPit();
Json Environment(const std::vector<Json>& levels, const Json& items);
Json BoardPrefab(const std::string& kind);
Json Girl(const std::string& path, const std::string& name, const std::string& kind, const Vec3& position, const Json& lib,
          const Json& looks);
Json Boyfriend(const Json& lib, const Json& looks);
Nodes RunwayParts();
Json UiRoot();
Nodes AdSettings();
Nodes Rose();

// The romance scenes' pieces (Romance.cpp).
Json DirectorManagerNode();
Json RomanceEffects();
Json RomanceLights();
Json CrowdFlashes();
// The flash of the lights at lightsPath, with their crowd's strobes.
Json LightFlash(const std::string& lightsPath);
Json HeldRose();
Json PunishmentSelectView();
// Where the rose the proposal shows rides: in the boyfriend's right hand.
std::string RosePath();
Json FittingRoomView();
Json ManClothItemPrefab();
Json FittingRoomSpot();
Json FittingRoomLights();

struct PopupMaker {
    std::string name;
    Json (*make)();
};
const std::vector<PopupMaker>& Popups();

} // namespace stagegen
