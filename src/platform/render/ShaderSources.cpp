/*
 * Holds the GLSL ES 3.00 text of two programs: the surface program that shades visible items and
 * the depth program that fills the shadow map. Uniform names here must match the strings
 * SceneRenderer looks up, because a mismatch yields location -1 and no error.
 */
#include "platform/render/ShaderSources.h"

namespace platform {

const char* ShaderSources::SurfaceVertex() {
    // The text starts right after the parenthesis, as nothing may come before the version
    // directive.
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";
}

// Multiplies item colour, vertex colour and texture, then shades. Normals are flipped on back
// faces so double-sided surfaces light correctly. Points outside the shadow map count as lit. Soft
// shadows average four taps half a texel off centre on each axis. Unlit surfaces take 60% of the
// shadow: at strength 0.5, full shadow gives 0.5 and the colour is scaled by 0.7.
const char* ShaderSources::SurfaceFragment() {
    return R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform int uLit;
uniform int uReceiveShadows;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform float uRim;
uniform vec3 uCameraPos;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform int uShadowSoft;
out vec4 fragColor;

float Visibility(vec3 n) {
    if (uShadows == 0 || uReceiveShadows == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias: grazing surfaces need more.
    float slope = 1.0 - clamp(abs(dot(n, uToLight)), 0.0, 1.0);
    float ref = p.z - (0.0006 + 0.0025 * slope);
    // One filtered tap is already a 2x2 comparison.
    if (uShadowSoft == 0) return texture(uShadowMap, vec3(p.xy, ref));
    float sum = 0.0;
    // Four filtered taps, each already a 2x2 comparison: a soft edge for
    // little fill cost.
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2(float(i & 1), float(i >> 1)) - 0.5;
        sum += texture(uShadowMap, vec3(p.xy + o * uShadowTexel, ref));
    }
    return sum * 0.25;
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float shadow = 1.0 - uShadowStrength * (1.0 - Visibility(n));
    vec3 rgb;
    if (uLit == 1) {
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        float diffuse = max(dot(n, uToLight), 0.0);
        vec3 toEye = normalize(uCameraPos - vWorldPos);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * uRim;
        rgb = base.rgb * (ambient + uLightColor * diffuse * shadow) + uSkyColor * rim;
    } else {
        rgb = base.rgb * mix(1.0, shadow, 0.6);
    }
    fragColor = vec4(rgb + uEmissive, base.a);
}
)";
}

// Here uViewProj receives the light's matrix, not the camera's. Position is the one attribute it
// reads.
const char* ShaderSources::DepthVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";
}

// Empty because depth comes from rasterization and the shadow pass needs no colour.
const char* ShaderSources::DepthFragment() {
    return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

}  // namespace platform
