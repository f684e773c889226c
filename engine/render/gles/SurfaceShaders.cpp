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
// A five-petalled flower in each cell of c, nudged and turned by the cell: its cover, the cell
// (id, for the petals' colour) and where the point lies from the flower's heart (f).
float Flower(vec2 c, out vec2 id, out vec2 f) {
    id = floor(c);
    f = fract(c) - 0.5 - (vec2(Hash(id), Hash(id + 5.0)) - 0.5) * 0.3;
    float r = length(f);
    float a = atan(f.y, f.x) + Hash(id + 9.0) * 6.28;
    float petals = 0.2 + 0.12 * cos(5.0 * a);
    float aa = fwidth(r) + 1e-5;
    return 1.0 - smoothstep(petals - aa, petals + aa, r);
}
)";

} // namespace engine::gles
