#include "engine/render/gles/Shaders.h"

namespace engine::gles {

// Colours go in linear and come out once, here, for the desktop and the page alike: neither
// draws into an sRGB framebuffer (WebGL2 has no default one), so the shaders do the conversion.
const char* const kColorPipeline = R"(
precision highp float;
vec3 Linear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// The sky tints the shade without recolouring it, and even a night sky leaves the stage
// readable: a casual game shows its outfits in every theme.
vec3 SkyAmbient(vec3 n, vec3 top, vec3 horizon, vec3 bottom) {
    vec3 hemisphere = mix(bottom, top, n.y * 0.5 + 0.5);
    hemisphere = mix(hemisphere, horizon, 0.35 * (1.0 - abs(n.y)));
    vec3 ambient = Linear(hemisphere);
    float luma = dot(ambient, vec3(0.2126, 0.7152, 0.0722));
    return mix(vec3(luma), ambient, 0.3) / max(luma, 1e-3) * max(luma, 0.3);
}
// A gentle shoulder keeps bright light on white from clipping flat, then the display's curve.
vec3 Display(vec3 linear) {
    linear = linear / (1.0 + max(linear - 0.8, 0.0) * 0.8);
    return pow(max(linear, vec3(0.0)), vec3(1.0 / 2.2));
}
)";

// Four joints a vertex, blended as affine rows (three vec4s a joint keeps 64 joints inside
// the 256 vertex uniform vectors every GL ES 3.0 and WebGL2 device has); up to four morph
// targets as position offsets. The outline pass pushes the hull out along the normal by a
// width that stays the same in pixels at any distance.
const char* const kSkinVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_joints;
layout(location = 4) in vec4 a_weights;
layout(location = 5) in vec3 a_morph0;
layout(location = 6) in vec3 a_morph1;
layout(location = 7) in vec3 a_morph2;
layout(location = 8) in vec3 a_morph3;
layout(location = 9) in vec4 a_surface; // pattern number, then glow (linear)

uniform mat4 u_viewProj;
uniform vec4 u_joints[192];
uniform vec4 u_morphWeights;
uniform vec3 u_cameraPosition;
uniform float u_outline;      // world units a pixel covers at distance 1 (times the width)
uniform float u_perspective;  // 1 through a perspective camera, else 0

out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_bind;
out vec3 v_bindNormal;
flat out int v_pattern;
out vec3 v_glow;

void main() {
    ivec4 j = ivec4(a_joints) * 3;
    vec4 w = a_weights;
    vec4 r0 = u_joints[j.x] * w.x + u_joints[j.y] * w.y + u_joints[j.z] * w.z + u_joints[j.w] * w.w;
    vec4 r1 = u_joints[j.x + 1] * w.x + u_joints[j.y + 1] * w.y + u_joints[j.z + 1] * w.z + u_joints[j.w + 1] * w.w;
    vec4 r2 = u_joints[j.x + 2] * w.x + u_joints[j.y + 2] * w.y + u_joints[j.z + 2] * w.z + u_joints[j.w + 2] * w.w;
    vec4 local = vec4(a_position + a_morph0 * u_morphWeights.x + a_morph1 * u_morphWeights.y +
                      a_morph2 * u_morphWeights.z + a_morph3 * u_morphWeights.w, 1.0);
    vec3 world = vec3(dot(r0, local), dot(r1, local), dot(r2, local));
    vec4 n4 = vec4(a_normal, 0.0);
    vec3 normal = normalize(vec3(dot(r0, n4), dot(r1, n4), dot(r2, n4)));
    if (u_outline > 0.0) {
        float distance = mix(1.0, length(u_cameraPosition - world), u_perspective);
        world += normal * u_outline * distance;
    }
    v_world = world;
    v_normal = normal;
    v_color = a_color;
    v_bind = a_position;
    v_bindNormal = a_normal;
    v_pattern = int(a_surface.x + 0.5);
    v_glow = a_surface.yzw;
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

// Follows "#version 300 es", PatternDefines(), "#define SKIN_PATTERN <pattern>" (-1: each vertex's
// own), "#define CHARACTER_LIGHTS <n>", kColorPipeline and kSurfaceHelpers. A soft two-tone: the
// lit side flat and bright, the shade a cool lilac step rather than a fall-off, a rim of light
// around the silhouette, and a little more saturation than the light alone gives, as the genre's
// pictures have.
const char* const kSkinFragmentBody = R"(
// A software driver runs every branch of a varying's choice, so a mesh of one pattern gets a
// program that knows it.
#if SKIN_PATTERN < 0
#define SURFACE v_pattern
#else
#define SURFACE SKIN_PATTERN
#endif
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec3 v_bind;
in vec3 v_bindNormal;
flat in int v_pattern;
in vec3 v_glow;

uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyBottom;
uniform vec3 u_cameraPosition;
uniform vec3 u_lampPosition[CHARACTER_LIGHTS];
uniform vec3 u_lampColor[CHARACTER_LIGHTS]; // linear, times the intensity; black when unused
uniform float u_lampRange[CHARACTER_LIGHTS];

out vec4 o_color;

// Fabric patterns laid out on the bind pose, so they ride the cloth as it moves; a cell is a
// few centimetres, what reads on a phone.
vec3 Patterned(vec3 base) {
    vec2 c = Across(v_bind, v_bindNormal) / 0.045;
    if (SURFACE == PATTERN_STRIPES) return mix(base, mix(base, vec3(1.0), 0.8), Stripe(c.x, 0.3));
    if (SURFACE == PATTERN_DOTS) {
        c.x += 0.5 * mod(floor(c.y), 2.0);
        vec3 ink = dot(base, vec3(0.2126, 0.7152, 0.0722)) > 0.55 ? base * 0.2 : vec3(1.0);
        return mix(base, ink, Disc(fract(c) - 0.5, 0.22));
    }
    if (SURFACE == PATTERN_FLORAL) {
        vec2 id, f;
        float flower = Flower(c / 1.4, id, f);
        vec3 petal = mix(vec3(1.0, 0.9, 0.93), vec3(1.0, 0.3, 0.45), Hash(id + 2.0));
        vec3 s = mix(base, petal, flower);
        return mix(s, vec3(1.0, 0.6, 0.05), Disc(f, 0.07));
    }
    if (SURFACE == PATTERN_SPARKLE) {
        vec2 g = c * 3.0;
        vec2 id = floor(g);
        float glint = Disc(fract(g) - 0.5, 0.18) * step(0.55, Hash(id));
        return base * (0.85 + 0.3 * Hash(id + 3.0)) + mix(base, vec3(1.0), 0.6) * glint * 0.6;
    }
    if (SURFACE == PATTERN_CHECK) {
        float bands = Stripe(c.x, 0.5) + Stripe(c.y, 0.5);
        float lines = max(Stripe(c.x - 0.72, 0.06), Stripe(c.y - 0.72, 0.06));
        return mix(base * (1.0 - 0.3 * bands), mix(base, vec3(1.0), 0.7), lines);
    }
    return base;
}

void main() {
    vec3 albedo = Patterned(v_color.rgb);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPosition - v_world);
    // The key light comes from above the camera, leaning toward the sun: a face is never in
    // its own shade because a theme's sun stands behind it.
    vec3 l = normalize(normalize(u_sunDirection) + 1.5 * normalize(v + vec3(0.0, 0.6, 0.0)));
    float lit = smoothstep(-0.2, 0.3, dot(n, l));
    // However dim or tinted a theme's sun, the characters keep a near-white key light: skin
    // stays skin and a dress its own colour, as they are what the game shows.
    vec3 sun = Linear(u_sunColor);
    float sunLuma = dot(sun, vec3(0.2126, 0.7152, 0.0722));
    sun = mix(vec3(1.0), sun / max(sunLuma, 1e-3), 0.35) * clamp(sunLuma, 0.9, 1.15);
    vec3 ambient = SkyAmbient(n, u_skyTop, u_skyHorizon, u_skyBottom);
    // The shade a step of about two thirds, so a face turned from the key still reads.
    vec3 shade = vec3(0.84, 0.76, 0.92);
    vec3 light = mix(shade * 0.7 + ambient * 0.15, sun * 0.92 + ambient * 0.15, lit);
    // The stage's lamps: the same soft step in each one's colour, fading out toward its range.
    for (int i = 0; i < CHARACTER_LIGHTS; ++i) {
        vec3 toLamp = u_lampPosition[i] - v_world;
        float d = max(length(toLamp), 1e-4);
        float reach = 1.0 - smoothstep(0.6, 1.0, d / max(u_lampRange[i], 1e-3));
        light += u_lampColor[i] * smoothstep(-0.2, 0.3, dot(n, toLamp / d)) * reach;
    }
    vec3 color = albedo * light;
    float rim = smoothstep(0.55, 0.95, 1.0 - max(dot(n, v), 0.0));
    color += mix(vec3(1.0), Linear(u_skyHorizon), 0.4) * rim * 0.22 * (0.4 + 0.6 * lit);
    color += v_glow;
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = max(mix(vec3(luma), color, 1.12), 0.0);
    o_color = vec4(Display(color), 1.0);
}
)";

// Follows "#version 300 es" and kColorPipeline. The outline hull: a line of the surface's own
// colour, darkened; its own program, as the driver would light every outline pixel too.
const char* const kSkinOutlineFragmentBody = R"(
in vec4 v_color;
out vec4 o_color;
void main() { o_color = vec4(Display(v_color.rgb * 0.12), 1.0); }
)";

} // namespace engine::gles
