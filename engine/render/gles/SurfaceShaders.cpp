#include "engine/render/gles/Shaders.h"

namespace engine::gles {

// The garments' patterns must look the same on a skinned body and on a shop's mesh, so both
// passes draw them with these same helpers.
const char* const kSurfaceHelpers = R"(
float Hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
// The two coordinates across the face: top faces read x,z; side faces read along then up.
vec2 Across(vec3 p, vec3 n) {
    vec3 a = abs(n);
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
float Stripe(float x, float duty) {
    float f = fract(x);
    float aa = fwidth(x) + 1e-5;
    return smoothstep(0.0, aa, f) * smoothstep(duty + aa, duty, f);
}
float Disc(vec2 p, float radius) {
    float d = length(p);
    float aa = fwidth(d) + 1e-5;
    return 1.0 - smoothstep(radius - aa, radius + aa, d);
}
)";

} // namespace engine::gles
