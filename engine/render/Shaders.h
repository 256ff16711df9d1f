/*
 * Supplies vertex and fragment sources for four programs: instanced meshes, world-space triangles,
 * the sky and the UI. Attribute locations and uniform names are the contract with the code that
 * fills the buffers, and each vertex stage's outputs must match its fragment stage's inputs in
 * name, type and flatness. Meshes and world triangles use the same fog formula, so that both fade
 * alike at equal distance; change it in both. The sky triangle lies at depth 1.0, so against a
 * depth buffer cleared to 1.0 it passes a less-or-equal test but not a strict less.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs. Colours are display values throughout: lighting
// is done on them directly, as mobile games usually do.

namespace engine::shaders {

// Instanced unit primitives: Lambert from one directional light, a sky/ground ambient, a faint
// rim and a small highlight, so that flat-coloured shapes stay readable on a small screen.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out float vUnlit;
void main() {
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
    vec4 wp = world * vec4(aPosition, 1.0);
    mat3 m = mat3(world);
    // The cofactor matrix is the inverse transpose up to the determinant: right for normals
    // under non-uniform scale, without an inverse per vertex.
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vNormal = cof * aNormal * handedness;
    vWorldPos = wp.xyz;
    vUv = aUv * iParams.xy;
    vColor = iColor;
    vUnlit = iParams.z;
    gl_Position = uViewProjection * wp;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
flat in float vUnlit;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFog; // start, end, enabled, unused
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 color = base.rgb;
    if (vUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = normalize(uCameraPos - vWorldPos);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 ambient = uAmbient * mix(0.72, 1.12, n.y * 0.5 + 0.5);
        float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * 0.18;
        // A small plastic highlight: it is what makes spheres and capsules read as round.
        float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 48.0) * 0.22 : 0.0;
        color = base.rgb * (ambient + uLightColor * diffuse) + rim * (uLightColor + uAmbient) * 0.5 +
                uLightColor * specular;
        // A soft shoulder on the brightest channel instead of a hard clip per channel, so that
        // light colours in full sun keep their hue and saturation.
        float peak = max(color.r, max(color.g, color.b));
        if (peak > 0.85) {
            float over = peak - 0.85;
            color *= (0.85 + over / (1.0 + over / 0.15)) / peak;
        }
    }
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorldPos - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Lines, sprites and labels: unlit textured triangles in world space, fogged like meshes.
inline constexpr const char* kWorldVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aCoverage;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
flat out float vCoverage;
void main() {
    vWorldPos = aPosition;
    vUv = aUv;
    vColor = aColor;
    vCoverage = aCoverage;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// With coverage set, the texture's red channel only scales alpha and the colour comes from the
// vertex: vertex alpha 0.8 and red 0.5 give 0.4. Otherwise the texel is tinted by the vertex
// colour. Nearly transparent pixels are discarded so that they write no depth either. Fog changes
// only the colour, which keeps soft edges soft, and the 1e-3 floor avoids a division by zero when
// fog start and end coincide.
inline constexpr const char* kWorldFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
flat in float vCoverage;
uniform sampler2D uTexture;
uniform vec3 uCameraPos;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 color = vCoverage > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
    if (color.a <= 0.002) discard;
    if (uFog.z > 0.5) {
        float f = clamp((length(vWorldPos - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color.rgb = mix(color.rgb, uFogColor, f);
    }
    fragColor = color;
}
)";

// The sky behind everything: drawn after the opaque meshes at the far plane, so it only costs
// the pixels they left uncovered.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uCameraPos);
    float t = smoothstep(-0.02, 0.55, dir.y);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";

// UI in screen pixels; rounded corners are cut with a signed distance, anti-aliased over a pixel.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape; // half width, half height, corner radius
layout(location = 5) in float aCoverage;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec3 vShape;
flat out float vCoverage;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vCoverage = aCoverage;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// vLocal must be measured from the rectangle's centre in the same pixels as vShape. With half size
// 50 x 20 and radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so an edge pixel keeps
// half its alpha; the corner (50, 20) gives q = (8, 8) and d = 3.3, so it vanishes. A radius of 0
// skips the cut and leaves the rectangle's edges as rasterised. The shape is flat, so a triangle's
// vertices should all carry the same one.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec3 vShape;
flat in float vCoverage;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec4 color = vCoverage > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - (vShape.xy - vec2(vShape.z));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        color.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = color;
}
)";

} // namespace engine::shaders
