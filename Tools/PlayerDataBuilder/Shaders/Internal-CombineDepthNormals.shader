// Builds the camera's depth-normals texture from the light pre-pass's own textures: the
// world normal of the normals texture turned into view space and encoded as the depth-normals
// shader encodes it, with linear depth over the far plane from the camera's depth texture.
// Both textures are the loops' globals: declared properties would take the material's
// defaults (a flat normal, depth at the far plane) over them. The camera's view matrix comes
// as its own global: the full-screen blit draws with an identity view. The depth sampler is
// high precision: at the default low precision the depth comes back rounded near to 16 bits.
Shader "Hidden/Internal-CombineDepthNormals" {
    SubShader {
        Pass {
            ZTest Always
            Cull Off
            ZWrite Off
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraWorldToView;
uniform vec4 _ZBufferParams;
in vec2 uv;
out vec4 color;
void main()
{
    vec3 worldNormal = texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0;
    vec3 n = normalize(mat3(_CameraWorldToView) * worldNormal);
    vec2 encoded = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec2 halves = fract(vec2(1.0, 255.0) * clamp(linear01, 0.0, 0.999999));
    halves.x -= halves.y / 255.0;
    color = vec4(encoded, halves);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                }
            }
        }
    }
    Fallback Off
}
