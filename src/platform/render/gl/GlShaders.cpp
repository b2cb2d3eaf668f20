// GlShaders: program sources. Lighting: a sun plus a sky-to-ground ambient
// term, so top faces read brightest and each side of a block has its own shade.
#include "platform/render/gl/GlShaders.h"

namespace gl_shaders {

const char* const MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec4 a_color;   // per instance: the material's main colour
layout(location = 8) in vec4 a_params;  // per instance: x shading (0 lit, 1 unlit), y gloss, z texture
layout(location = 9) in vec4 a_st;      // per instance: the material's texture tiling and offset
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec2 v_rawUv;
flat out vec4 v_color;
flat out vec3 v_params;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    v_color = a_color;
    v_params = a_params.xyz;
    vec4 world = model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(model))) * a_normal;
    v_uv = a_uv * a_st.xy + a_st.zw;
    v_rawUv = a_uv;
    gl_Position = u_viewProj * world;
}
)";

// The texture choice is a float, so it is split at 0.5 and 1.5 rather than compared for equality.
// The ambient term maps n.y from -1..1 to 0..1: a face pointing up gets the sky colour, one
// pointing down the ground colour, a vertical one half of each. Gloss both narrows and strengthens
// the highlight: 0.5 gives exponent 36 at half strength, 1 gives 64 at full. The highlight is
// added after the base colour is applied, so it keeps the sun's colour.
const char* const MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec2 v_rawUv;
flat in vec4 v_color;
flat in vec3 v_params;       // x: 0 lit, 1 unlit; y: gloss; z: texture (0 none, 1 u_texture, 2 u_texture2)
uniform int u_mode;          // 2 gradient, else each instance's own shading
uniform vec4 u_topColor;
uniform vec4 u_bottomColor;
uniform sampler2D u_texture;
uniform sampler2D u_texture2;  // a second texture, so two textured materials share a batch
uniform vec3 u_sunDirection; // the way the light travels, normalised
uniform vec3 u_sunColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_eye;
out vec4 o_color;
void main() {
    if (u_mode == 2) {
        o_color = mix(u_bottomColor, u_topColor, clamp(v_rawUv.y, 0.0, 1.0));
        return;
    }
    // Both read everywhere, so each keeps its own filtering across the batch.
    vec4 first = texture(u_texture, v_uv);
    vec4 second = texture(u_texture2, v_uv);
    vec4 base = v_color * (v_params.z > 1.5 ? second : v_params.z > 0.5 ? first : vec4(1.0));
    float gloss = v_params.y;
    if (v_params.x > 0.5) {
        o_color = base;
        return;
    }
    vec3 n = normalize(v_normal);
    vec3 toSun = -u_sunDirection;
    float diffuse = max(dot(n, toSun), 0.0);
    vec3 ambient = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + u_sunColor * diffuse);
    if (gloss > 0.0) {
        vec3 h = normalize(toSun + normalize(u_eye - v_world));
        lit += u_sunColor * pow(max(dot(n, h), 0.0), 8.0 + 56.0 * gloss) * gloss;
    }
    o_color = vec4(lit, base.a);
}
)";

// There is no model matrix here: corners must already be in the space u_viewProj takes, which lets
// quads of different objects share a draw. The outline passes through untouched, as its meaning
// depends on the fragment shader's mode.
const char* const QUAD_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_outline = a_outline;
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The field is read from the texture's alpha. The floor of 1/255 on w keeps the two smoothstep
// edges apart where the field is flat, as equal edges are undefined. Fill is laid over rim: fill
// 0.5 over a full rim gives alpha 1 and half of each colour; the division is skipped at zero
// alpha. Premultiplied, a white additive texel of alpha 0.5 leaves as (0.5, 0.5, 0.5, 0), so a
// blend of one and one-minus-source-alpha keeps all of what lies behind.
const char* const QUAD_FRAGMENT = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
uniform sampler2D u_texture;
uniform int u_sdf;
// Blended runs are drawn premultiplied, so alpha-blended and additive quads
// share one draw: an additive quad (outline alpha 1 on a plain texture)
// leaves no alpha of its own, and adds.
uniform int u_premultiplied;
out vec4 o_color;
// Where the rim's solid part ends in the field (0.5 is the edge, 0 the spread).
const float RIM = 0.3;
void main() {
    vec4 t = texture(u_texture, v_uv);
    if (u_sdf == 1) {
        // Distance field: a one-pixel-wide edge at whatever size it is drawn.
        float d = t.a;
        float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        // The rim under it: solid just outside the edge, then a soft shadow.
        float rim = max(smoothstep(RIM - w, RIM + w, d), 0.55 * smoothstep(0.02, RIM, d)) * v_outline.a;
        float a = fill + rim * (1.0 - fill);
        vec3 rgb = a > 0.0 ? (v_color.rgb * fill + v_outline.rgb * rim * (1.0 - fill)) / a : v_color.rgb;
        o_color = vec4(rgb, v_color.a * a);
    } else {
        o_color = v_color * t;
    }
    if (u_premultiplied == 1)
        o_color = vec4(o_color.rgb * o_color.a, u_sdf == 0 && v_outline.a > 0.5 ? 0.0 : o_color.a);
}
)";

}  // namespace gl_shaders
