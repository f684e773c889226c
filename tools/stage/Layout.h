#pragma once
// Where the stage's pieces stand. The spots the game moves people to are the game's own; the
// rest is laid out here around them.
#include <glm/glm.hpp>

#include "game/foundation/DeZarPosUtils.h"
#include "tools/stage/StageJson.h"

namespace stagegen {

// The game's floats as the decimals they were written as; whole degrees stay whole numbers.
Vec3 FromGame(const glm::vec3& v);

using Poses = Utils::DeZarPosUtils;

inline const Num kRunwayX = -1.43; // between the two lanes
inline const Num kRunwayWidth = 6.0;
// The girls stand on it.
inline const Num kGroundTop = Decimal(Poses::OriginalPlayerPos.y);
inline const Num kRunwayStart = 8.0, kRunwayEnd = -80.0;
// The ground around the raised catwalk; the environment stands on it.
inline const Num kFloorY = kGroundTop - 0.5;

// The rival's trap: a hatch in the runway under her end-of-show spot, over a pool.
inline const Num kTrapX = Decimal(Poses::NpcEndShowPos.x), kTrapZ = Decimal(Poses::NpcEndShowPos.z);
inline const Num kHole = 1.0; // the opening, a little wider than the hatch that closes it
inline const Num kPoolDepth = -2.0;

} // namespace stagegen
