#include "engine/render/gles/Shaders.h"

namespace engine::gles {

// Instanced: one model matrix, colour and emission per instance. Rounded meshes rebuild their
// caps from the instance's scale (see Mesh); normals use the inverse-transpose of the model
// matrix, which for rotation times scale is M * (n / scale^2).
const char* const kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_anchor;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_emission;

uniform mat4 u_viewProj;
uniform float u_roundFraction;
uniform vec3 u_roundAxes;

out vec3 v_world;
out vec3 v_normal;
out vec3 v_object;       // unit-frame position times the object's scale: world units that move with it
out vec3 v_objectNormal;
out vec3 v_extent;       // the object's size along its own axes
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;

void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec3 scale = max(vec3(length(i_model0.xyz), length(i_model1.xyz), length(i_model2.xyz)), vec3(1e-6));
    vec3 local = a_position;
    vec3 normal = a_normal / (scale * scale);
    if (u_roundFraction > 0.0) {
        vec3 picked = scale + (1.0 - u_roundAxes) * 1e9; // (not mix: it loses the small scale)
        float radius = u_roundFraction * min(min(picked.x, picked.y), picked.z);
        vec3 unitRadius = min(vec3(radius) / scale, vec3(0.5));
        local = a_anchor * (0.5 - unitRadius) + a_normal * unitRadius;
        normal = a_normal / scale;
    }
    vec4 world = model * vec4(local, 1.0);
    v_world = world.xyz;
    v_normal = mat3(model) * normal;
    v_object = local * scale;
    v_objectNormal = a_normal;
    v_extent = scale;
    v_uv = a_uv;
    v_color = i_color;
    v_emission = i_emission.rgb;
    gl_Position = u_viewProj * world;
}
)";

// Colours are authored as display (sRGB) values; light is summed in linear space.
const char* const kMeshFragmentBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_object;
in vec3 v_objectNormal;
in vec3 v_extent;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;

// Each pattern is its own program: a software driver runs every branch of a uniform's choice.
const int u_pattern = SURFACE_PATTERN;
uniform sampler2D u_sprite;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyBottom;
uniform vec3 u_cameraPosition;
uniform vec2 u_fog; // start and end distance
uniform vec3 u_fogColor;
uniform float u_time;

out vec4 o_color;

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), u.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), u.x), u.y);
}
float Fbm(vec2 p) {
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; ++i) {
        sum += amplitude * Noise(p);
        p = mat2(1.6, -1.2, 1.2, 1.6) * p + 17.1; // turned each octave, so the lattice never lines up
        amplitude *= 0.5;
    }
    return sum;
}
// 1 inside a cell, 0 on its border lines of the given width (in cells), antialiased.
float Inside(vec2 cells, vec2 width) {
    vec2 f = fract(cells);
    vec2 d = min(f, 1.0 - f);
    vec2 aa = fwidth(cells) * 1.2 + 1e-5;
    vec2 m = smoothstep(width - aa * 0.5, width + aa * 0.5, d);
    return m.x * m.y;
}
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
// 1 while a detail of this coordinate's frequency is larger than a pixel, fading to 0 before it
// would shimmer.
float Detail(vec2 p) {
    vec2 w = fwidth(p);
    return 1.0 - smoothstep(0.3, 0.9, max(w.x, w.y));
}

struct Surface {
    vec3 albedo;
    float gloss;
    vec3 glow;
};

Surface Patterned(vec3 base) {
    Surface s = Surface(base, 0.1, vec3(0.0));
    vec3 n = v_objectNormal;
    vec2 w = Across(v_world, n);            // ground patterns run on across tiles
    vec2 q = Across(v_object, n);           // fabric patterns stay on their object
    // Fabric patterns scale with the object: about five repeats across its narrow side.
    float cell = clamp(min(v_extent.x, v_extent.z) / 5.0, 0.035, 1.2);
    bool top = abs(n.y) > 0.5;
    if (u_pattern == PATTERN_PLANKS) {
        vec2 p = top ? w : w.yx;
        float row = floor(p.x / 0.55);
        float along = p.y / 2.6 + Hash(vec2(row, 3.0));
        float id = Hash(vec2(row, floor(along)));
        vec2 fine = vec2(p.x * 90.0, p.y * 4.0);
        float grain = Noise(vec2(p.x * 30.0, p.y * 1.5)) * 0.6 + mix(0.5, Noise(fine), Detail(fine)) * 0.4;
        s.albedo = base * (0.82 + 0.3 * id) * (0.86 + 0.2 * grain);
        s.albedo *= mix(0.45, 1.0, Inside(vec2(p.x / 0.55, along), vec2(0.03, 0.006)));
        s.gloss = 0.2;
    } else if (u_pattern == PATTERN_TILES) {
        float id = Hash(floor(w));
        s.albedo = base * (0.94 + 0.1 * id);
        s.albedo = mix(base * 0.62, s.albedo, Inside(w, vec2(0.025)));
        s.gloss = 0.5;
    } else if (u_pattern == PATTERN_CHECKER) {
        vec2 c = floor(w / 1.5);
        float odd = mod(c.x + c.y, 2.0);
        s.albedo = mix(base * 0.28, min(base * 1.35 + 0.12, vec3(1.0)), odd);
        s.gloss = 0.6;
    } else if (u_pattern == PATTERN_STRIPES) {
        s.albedo = mix(base, mix(base, vec3(1.0), 0.85), Stripe(q.x / cell, 0.3));
    } else if (u_pattern == PATTERN_SAND) {
        float ripple = sin(w.x * 5.0 + w.y * 1.3 + Fbm(w * 0.8) * 6.0) * Detail(w * 1.5);
        float grains = mix(0.47, Fbm(w * 2.0), Detail(w * 8.0));
        s.albedo = base * (0.9 + 0.12 * grains + 0.05 * ripple + 0.1 * (Noise(w * 70.0) - 0.5) * Detail(w * 70.0));
    } else if (u_pattern == PATTERN_GRASS) {
        s.albedo = base * (0.72 + 0.45 * mix(0.47, Fbm(w * 0.9), Detail(w * 4.0))) * (1.0 + 0.24 * (Noise(w * 55.0) - 0.5) * Detail(w * 55.0));
    } else if (u_pattern == PATTERN_SNOW) {
        s.albedo = mix(base, vec3(1.0), 0.25) * (0.93 + 0.08 * Fbm(w * 1.5));
        float glint = step(0.985, Hash(floor(w * 45.0))) * (0.5 + 0.5 * sin(u_time * 3.0 + Hash(floor(w * 45.0) + 7.0) * 40.0));
        s.glow = vec3(0.8, 0.9, 1.0) * glint * Detail(w * 45.0);
        s.gloss = 0.3;
    } else if (u_pattern == PATTERN_CARPET) {
        s.albedo = base * (0.95 + 0.2 * (Noise(w * 90.0) - 0.5) * Detail(w * 90.0)) * (0.95 + 0.05 * sin(w.y * 60.0) * Detail(w * 10.0));
        float edge = abs(v_object.x / max(v_extent.x, 1e-4)); // 0.5 at the sides
        float aa = fwidth(edge) + 1e-5;
        float trim = smoothstep(0.41 - aa, 0.41 + aa, edge) * (1.0 - smoothstep(0.45 - aa, 0.45 + aa, edge));
        if (top) s.albedo = mix(s.albedo, vec3(0.95, 0.75, 0.3), trim);
    } else if (u_pattern == PATTERN_MARBLE) {
        float veins = abs(sin(w.x * 1.3 + w.y * 0.8 + Fbm(w * 1.1) * 6.0));
        s.albedo = base * (0.93 + 0.07 * Fbm(w * 3.0)) * (1.0 - 0.3 * pow(1.0 - veins, 10.0));
        s.gloss = 0.7;
    } else if (u_pattern == PATTERN_DOTS) {
        vec2 c = q / cell;
        c.x += 0.5 * mod(floor(c.y), 2.0);
        vec3 ink = Luma(base) > 0.75 ? base * 0.45 : vec3(1.0);
        s.albedo = mix(base, ink, Disc(fract(c) - 0.5, 0.22));
    } else if (u_pattern == PATTERN_FLORAL) {
        vec2 id, f;
        float flower = Flower(q / (cell * 1.4), id, f);
        vec3 petal = mix(vec3(1.0, 0.95, 0.97), vec3(1.0, 0.55, 0.7), Hash(id + 2.0));
        s.albedo = mix(base, petal, flower);
        s.albedo = mix(s.albedo, vec3(1.0, 0.8, 0.2), Disc(f, 0.07));
    } else if (u_pattern == PATTERN_SPARKLE) {
        // Glitter: a soft shimmer with round glints that twinkle; far away they blend into a glow.
        vec2 g = q / (cell * 0.25);
        vec2 id = floor(g);
        float h = Hash(id);
        vec2 f = fract(g) - 0.5 - (vec2(Hash(id + 1.0), Hash(id + 2.0)) - 0.5) * 0.5;
        float glint = Disc(f, 0.16) * step(0.4, h);
        float twinkle = 0.3 + 0.7 * pow(0.5 + 0.5 * sin(u_time * 4.0 + h * 62.8), 6.0);
        float near = Detail(g);
        s.albedo = base * (0.85 + 0.3 * Noise(g * 0.5));
        s.glow = mix(base, vec3(1.0), 0.7) * mix(0.12, glint * twinkle * 1.1, near);
        s.gloss = 0.8;
    } else if (u_pattern == PATTERN_CHECK) {
        vec2 c = q / cell;
        float bands = Stripe(c.x, 0.5) + Stripe(c.y, 0.5);
        float lines = max(Stripe(c.x - 0.72, 0.06), Stripe(c.y - 0.72, 0.06));
        s.albedo = base * (1.0 - 0.22 * bands);
        s.albedo = mix(s.albedo, mix(base, vec3(1.0), 0.7), lines);
    } else if (u_pattern == PATTERN_SPRITE) {
        // The picture sits on the +z, -z and +y faces; its texels are premultiplied.
        if (abs(n.z) > 0.5 || n.y > 0.5) {
            vec4 picture = texture(u_sprite, v_uv);
            s.albedo = base * (1.0 - picture.a) + picture.rgb;
        }
    }
    return s;
}

void main() {
    Surface s = Patterned(v_color.rgb);
    vec3 n = normalize(v_normal);
    vec3 toEye = u_cameraPosition - v_world;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-5);
    vec3 l = normalize(u_sunDirection);
    float facing = dot(n, l);
    float diffuse = max((facing + 0.25) / 1.25, 0.0); // wrapped: soft terminator, stylised look
    vec3 ambient = SkyAmbient(n, u_skyTop, u_skyHorizon, u_skyBottom);
    vec3 sun = Linear(u_sunColor);
    vec3 albedo = Linear(s.albedo);
    vec3 color = albedo * (ambient * 0.7 + sun * diffuse * 0.95);
    float shininess = mix(12.0, 90.0, s.gloss);
    color += sun * pow(max(dot(n, normalize(l + v)), 0.0), shininess) * s.gloss * 0.35 * step(0.0, facing);
    color += Linear(u_skyHorizon) * pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.05;
    color += Linear(v_emission) + Linear(s.glow);
    float fog = smoothstep(u_fog.x, u_fog.y, distance);
    color = mix(color, Linear(u_fogColor), fog * 0.6);
    o_color = vec4(Display(color), v_color.a);
}
)";

} // namespace engine::gles
