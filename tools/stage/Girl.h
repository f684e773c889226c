#pragma once
// The two girls: one skeleton, and the hair pieces as 3D parts.
#include "tools/stage/Figure.h"

namespace stagegen {

const Skeleton& GirlSkeleton();

inline const Vec3 kHead{0, 1.54, 0}; // centre of the head sphere
inline Vec3 HeadPoint(Num x, Num y, Num z) { return kHead + Vec3{x, y, z}; }

struct Shape {
    Vec3 at, size;
};
// Her own hair's reach: a cap over the crown and a short bob framing the face from behind the
// cheeks.
Shape HairCap();
Shape HairSides();
// A hair piece's version of her own cap or sides, grown so hers never shows through.
Shape OverHair(const Shape& shape, Num grow = 1.05);

// A hair piece's parts by its style; c the colour, a the accent, mat the pattern's material.
Parts HairParts(const std::string& style, const Vec3& c, const Vec3& a, const std::string& mat);
// The holding pose for a hand-held layer (the item's first name token).
std::string HoldFor(const std::string& layer);

} // namespace stagegen
