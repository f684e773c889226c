// The girls' skeleton, and the shape of their own hair that every wig covers.
#include "tools/stage/Girl.h"
#include "tools/stage/Stage.h"

namespace stagegen {

// Built on the first call and shared from then on, so the reference stays valid. Summing the
// offsets puts Head at y 1.39, 0.15 below kHead, and the feet joints at 0.07.
const Skeleton& GirlSkeleton() {
    static const Skeleton sk = HumanSkeleton({.hips = 0.93,
                                              .spine = 0.09,
                                              .chest = 0.14,
                                              .neck = 0.17,
                                              .head = 0.06,
                                              .shoulderX = 0.155,
                                              .shoulderY = 0.13,
                                              .upperArm = 0.25,
                                              .lowerArm = 0.23,
                                              .hipX = 0.085,
                                              .hipY = -0.03,
                                              .upperLeg = 0.43,
                                              .lowerLeg = 0.4});
    return sk;
}

Shape HairCap() { return {HeadPoint(0, 0.04, -0.018), {0.335, 0.33, 0.325}}; }
Shape HairSides() { return {HeadPoint(0, -0.005, -0.05), {0.345, 0.265, 0.31}}; }

// Scales about the shape's own centre, which stays put. The default 1.05 takes the cap's width
// from 0.335 to about 0.352; a factor of 1 or less would no longer cover her own hair.
Shape OverHair(const Shape& shape, Num grow) { return {shape.at, {shape.size[0] * grow, shape.size[1] * grow, shape.size[2] * grow}}; }

} // namespace stagegen
