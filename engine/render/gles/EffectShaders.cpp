#include "engine/render/gles/Shaders.h"

namespace engine::gles {

// One triangle covering the screen, at the far plane. The view ray from the near to the far
// plane is linear across the screen for any projection, so the corners work it out and each
// pixel only normalises it.
const char* const kSkyVertexShader = R"(#version 300 es
uniform mat4 u_inverseViewProj;
out vec3 v_ray;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewProj * vec4(corner, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProj * vec4(corner, 1.0, 1.0);
    v_ray = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(#version 300 es
precision highp float;
in vec3 v_ray;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
out vec4 o_color;
void main() {
    vec3 direction = normalize(v_ray);
    float y = direction.y;
    vec3 color = y >= 0.0 ? mix(u_horizon, u_top, pow(y, 0.6)) : mix(u_horizon, u_bottom, pow(-y, 0.4));
    float toSun = max(dot(direction, normalize(u_sunDirection)), 0.0);
    color += u_sunColor * (pow(toSun, 48.0) * 0.35 + pow(toSun, 6.0) * 0.08);
    color = mix(color, u_sunColor, smoothstep(0.9985, 0.9993, toSun));
    o_color = vec4(color, 1.0);
}
)";

// A soft dark disc lying flat on the ground.
const char* const kShadowVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_disc;    // centre, radius
layout(location = 2) in float i_opacity;
uniform mat4 u_viewProj;
out vec2 v_corner;
out float v_opacity;
void main() {
    v_corner = a_corner;
    v_opacity = i_opacity;
    gl_Position = u_viewProj * vec4(i_disc.xyz + vec3(a_corner.x, 0.0, a_corner.y) * i_disc.w, 1.0);
}
)";

const char* const kShadowFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in float v_opacity;
out vec4 o_color;
void main() {
    float d = length(v_corner);
    float a = v_opacity * (1.0 - smoothstep(0.25, 1.0, d));
    o_color = vec4(0.05, 0.03, 0.08, a);
}
)";

// Camera-facing quads; size is the particle's diameter.
const char* const kParticleVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_point; // position, size
layout(location = 2) in vec4 i_color;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
void main() {
    v_corner = a_corner;
    v_color = i_color;
    vec3 world = i_point.xyz + (a_corner.x * u_right + a_corner.y * u_up) * (i_point.w * 0.5);
    gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_corner;
in vec4 v_color;
out vec4 o_color;
void main() {
    float core = 1.0 - smoothstep(0.0, 1.0, length(v_corner));
    vec3 color = mix(v_color.rgb, vec3(1.0), 0.55 * pow(core, 5.0));
    o_color = vec4(color, v_color.a * pow(core, 1.4));
}
)";

// Screen pixels, origin top-left. Mode 0 samples a premultiplied picture, 1 a distance field
// (glyphs; its solid corner gives plain rectangles) placed in atlas texels, 2 draws a soft round dot.
const char* const kUiVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
uniform vec2 u_screen;
uniform vec2 u_atlasTexel;
out vec2 v_uv;
out vec4 v_color;
flat out int v_mode;
void main() {
    v_mode = int(a_mode + 0.5);
    v_uv = v_mode == 1 ? a_uv * u_atlasTexel : a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
flat in int v_mode;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    vec4 tint = vec4(v_color.rgb * v_color.a, v_color.a);
    if (v_mode == 0) {
        o_color = texture(u_texture, v_uv) * tint;
    } else if (v_mode == 1) {
        float d = texture(u_texture, v_uv).r;
        float w = max(fwidth(d) * 0.7, 1e-4);
        o_color = tint * smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        float core = 1.0 - smoothstep(0.0, 1.0, length(v_uv * 2.0 - 1.0));
        o_color = tint * pow(core, 1.4);
    }
}
)";

} // namespace engine::gles
