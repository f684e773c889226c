/*
 * Converts game vectors to stage numbers one component at a time, keeping whole values whole.
 */
#include "tools/stage/Layout.h"

#include <cmath>

namespace stagegen {

Vec3 FromGame(const glm::vec3& v) {
    Vec3 out;
    for (int i = 0; i < 3; ++i) {
        const Num n = Decimal(v[i]);
        out[i] = std::floor(n.v) == n.v ? Num::Whole(n.v) : n;
    }
    return out;
}

} // namespace stagegen
