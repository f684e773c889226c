// The runway's moving and lit parts: board slots, the end trigger, the trap with its pool, the
// rose, the lights over the finale, the boyfriend's podium and the photo camera.
#include <cmath>

#include "game/stage/ResManager.h"
#include "tools/stage/Layout.h"
#include "tools/stage/Stage.h"

namespace stagegen {
namespace {

// First within one countdown of the start, then > 12.5 apart.
const Num kBoardZ[] = {-10.0, -24.0, -38.0, -52.0};
// > 12.5 past the last board, and where the girls stop for the finale: the camera's end pose then
// stands 4.5 ahead of them, far enough from the show spot to frame a girl whole there, and each
// girl's turn (150 or 210 degrees) points her near the show spot.
const Num kEndTriggerZ = -69.8;

// The trap's lid, flush under the runway's top so it slides away beneath the tile behind it.
Nodes Hatch() {
    return {Mesh("Lid", "box", {0.62, 0.5, 0.66}, {0, -0.04, 0}, {kHole - 0.02, 0.07, kHole - 0.02}, {}, "lacquer"),
            Mesh("Star", "star", {1.0, 0.82, 0.25}, {0, -0.014, 0}, {0.55, 0.55, 0.02}, Vec3{-90, 0, 0}, "gold"),
            Mesh("Ring", "torus", {0.8, 0.8, 0.85}, {0, -0.012, -0.36}, {0.12, 0.04, 0.12}, {}, "gold")};
}

// A gold frame around the hatch: the spot a model stops on, and the seam a player might eye.
Nodes SpotMark() {
    const Num half = kHole / 2 + 0.04, w = 0.08, y = 0.004;
    const Vec3 gold{1, 0.82, 0.3};
    return {Mesh("MarkF", "box", gold, {0, y, half}, {kHole + 0.16, 0.012, w}, {}, "gold"),
            Mesh("MarkB", "box", gold, {0, y, -half}, {kHole + 0.16, 0.012, w}, {}, "gold"),
            Mesh("MarkL", "box", gold, {-half, y, 0}, {w, 0.012, kHole}, {}, "gold"),
            Mesh("MarkR", "box", gold, {half, y, 0}, {w, 0.012, kHole}, {}, "gold")};
}

} // namespace

Nodes Rose() {
    const Vec3 red{0.85, 0.05, 0.15}, green{0.2, 0.55, 0.22};
    return {Mesh("Stem", "cylinder", green, {0, -0.16, 0}, {0.022, 0.34, 0.022}),
            Mesh("Bud", "sphere", red, {0, 0.04, 0}, {0.1, 0.11, 0.1}, {}, "velvet"),
            Mesh("PetalA", "sphere", red, {0.04, 0.03, 0.01}, {0.08, 0.1, 0.06}, Vec3{0, 0, -25}, "velvet"),
            Mesh("PetalB", "sphere", red, {-0.04, 0.03, 0.01}, {0.08, 0.1, 0.06}, Vec3{0, 0, 25}, "velvet"),
            Mesh("PetalC", "sphere", red, {0, 0.03, -0.045}, {0.09, 0.1, 0.06}, {}, "velvet"),
            Mesh("Sepal", "cone", green, {0, -0.02, 0}, {0.08, 0.06, 0.08}, Vec3{180, 0, 0}),
            Mesh("LeafA", "sphere", green, {0.05, -0.17, 0}, {0.09, 0.025, 0.04}, Vec3{0, 0, 30}),
            Mesh("LeafB", "sphere", green, {-0.05, -0.24, 0}, {0.09, 0.025, 0.04}, Vec3{0, 0, -30})};
}

namespace {

// Spotlights over the show spot and the two end-of-show spots.
struct Spot {
    Num x, z;
    Vec3 tint;
};

Nodes Lights() {
    const Num trussY = 5.2, trussZ = -70.2;
    const Vec3 truss{0.25, 0.25, 0.28};
    const Spot spots[] = {{Decimal(Poses::PlayerShowPos.x), Decimal(Poses::PlayerShowPos.z), {1.0, 0.9, 0.7}},
                          {-3.0, -69.49, {1.0, 0.6, 0.85}},
                          {kTrapX, kTrapZ, {0.6, 0.8, 1.0}}};
    Nodes parts = {Mesh("Truss", "box", truss, {-1.5, trussY + 0.35, trussZ}, {7.5, 0.22, 0.22}, {}, "lacquer"),
                   Mesh("PoleL", "cylinder", truss, {-5.3, (trussY + 0.4) / 2, trussZ}, {0.16, trussY + 0.4, 0.16}, {}, "lacquer"),
                   Mesh("PoleR", "cylinder", truss, {2.3, (trussY + 0.4) / 2, trussZ}, {0.16, trussY + 0.4, 0.16}, {}, "lacquer")};
    int i = 0;
    for (const Spot& spot : spots) {
        // The lamp hangs from the truss and tips toward its spot; the beam is a soft cone of light.
        const Num dz = spot.z - trussZ;
        const Num tilt(std::atan2(dz.v, (trussY - kGroundTop).v) * (180.0 / M_PI));
        const Num drop = trussY - kGroundTop;
        const Num length(std::hypot(drop.v, dz.v));
        parts.push_back(Node(Format("Spot%d", i++), {Vec3{spot.x, trussY, trussZ}, Vec3{-tilt, 0, 0}}, {},
                             {
                                 Mesh("Can", "cylinder", {0.15, 0.15, 0.17}, {0, 0, 0}, {0.36, 0.45, 0.36}, {}, "lacquer"),
                                 Mesh("Lens", "cylinder", spot.tint, {0, -0.23, 0}, {0.3, 0.02, 0.3}, {}, "glow_warm"),
                                 Node("Beam", {Vec3{0, -0.25 - length / 2, 0}, {}, Vec3{1.5, length, 1.5}},
                                      {Json{{"type", "MeshRenderer"},
                                            {"mesh", "cone"},
                                            {"material", "light_beam"},
                                            {"color", WithAlpha(spot.tint, 0.1)}}}),
                             }));
    }
    return parts;
}

} // namespace

Nodes RunwayParts() {
    Nodes slots;
    int i = 0;
    for (const Num& z : kBoardZ) slots.push_back(Node(Format("Slot%d", i++), {Vec3{kRunwayX, kGroundTop, z}}));
    const Json trigger = {{"type", "TriggerVolume"}, {"center", {0, 1, 0}}, {"size", {ToJson(kRunwayWidth), 2, 0.6}}};
    const Json splash = {{"type", "ParticleEffect"},
                         {"playOnEnable", true},
                         {"burstCount", 60},
                         {"lifetime", 1.2},
                         {"startSpeed", 4.0},
                         {"startSize", 0.18},
                         {"startColor", {0.6, 0.85, 1.0, 0.9}},
                         {"shapeRadius", 0.6},
                         {"gravityScale", 1.0},
                         {"duration", 1.0}};
    const Json sparkle = {{"type", "ParticleEffect"}, {"playOnEnable", false}, {"looping", true},
                          {"emissionRate", 70},       {"burstCount", 40},      {"lifetime", 1.2},
                          {"startSpeed", 0.35},       {"startSize", 0.09},     {"startColor", {1, 0.93, 0.55, 1}},
                          {"shapeRadius", 1.4},       {"maxParticles", 200}};
    const std::string flash = Manager::ResManager::kLightFlashParam;
    const Json lightAnimator = {{"type", "Animator"},
                                {"states", {"steady", "flash"}},
                                {"transitions", {"steady -> flash if " + flash, "flash -> steady if !" + flash}}};
    const Json captureCamera = {{"type", "Camera"},
                                {"fieldOfView", 45},
                                {"targetWidth", Manager::ResManager::kPhotoWidth},
                                {"targetHeight", Manager::ResManager::kPhotoHeight}};
    const Vec3 podium = FromGame(Poses::ManNpcOriginalPos);
    return {
        Group("Boards", slots),
        Node("EndTrigger", {Vec3{kRunwayX, kGroundTop, kEndTriggerZ}}, {trigger}),
        // The rival's trap: the floor piece under her end-of-show spot slides away with its lid.
        Node("TrapDoor", {Vec3{kTrapX, kGroundTop, kTrapZ}}, {},
             {
                 Node("NpcFloor", {Vec3{0, 0, Decimal(Manager::ResManager::kNpcFloorRestZ)}},
                      {Json{{"type", "Collider"}, {"center", {0, -0.05, 0}}, {"size", {0.9, 0.1, 0.9}}}}, Hatch()),
                 Group("Mark", SpotMark()),
             }),
        TrapPit(),
        Node("Water", {Vec3{kTrapX, -1.6, kTrapZ}}, {Json{{"type", "Collider"}, {"center", {0, -0.5, 0}}, {"size", {6, 1, 6}}}},
             {
                 // The surface stands above the collider's top, so she lands waist deep in it.
                 Mesh("Surface", "box", {0.35, 0.7, 1.0}, {0, 0.3, 0}, {kHole, 0.04, kHole}, {}, "water"),
                 Node("DropWaterVFX", {Vec3{0, 0.2, 0}}, {splash}, {}, false),
             }),
        // Behind the couple, so the sparkles ring the photo and never veil a face.
        Node("PoseSparkle", {Vec3{-2.0, 1.7, -67.9}}, {sparkle}),
        // The photo flashes its beams and the crowd's cameras.
        Node("Lights", {}, {lightAnimator, LightFlash("Stage/Lights")}, Lights() + Nodes{CrowdFlashes()}),
        RomanceEffects(),
        RomanceLights(),
        // The boyfriend waits on a podium of his own beside the catwalk.
        Mesh("Podium", "rounded_box", {0.95, 0.6, 0.75}, {podium[0], (kFloorY + podium[1]) / 2, podium[2]},
             {1.8, podium[1] - kFloorY, 1.8}, {}, "velvet"),
        // The photo looks back up the runway at the posing couple, who face this way.
        Node("CaptureCamera", {Vec3{-1.2, 1.5, -74.5}}, {captureCamera}),
    };
}

} // namespace stagegen
