// Collects a directional light's shadow map into a screen-sized texture: each pixel's position
// is rebuilt from the camera's depth texture along the view ray to the far plane (the quad's
// normal), carried into the map and compared there. Red holds the shadow attenuation. The
// depth sampler is high precision: at the default low precision the depth comes back rounded
// near to 16 bits, which moves the rebuilt positions towards the camera.
Shader "Hidden/Internal-PrePassCollectShadows" {
    Properties {
        _ShadowMapTexture ("Shadow map", 2D) = "white" {}
    }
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
in vec3 _glesNormal;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out vec2 uv;
out vec3 ray;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
    ray = _glesNormal;
}
#endif
#ifdef FRAGMENT
precision highp float;
precision highp sampler2DShadow;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2DShadow _ShadowMapTexture;
uniform mat4 _CameraToWorld;
uniform mat4 _World2Shadow;
uniform vec4 _ZBufferParams;
uniform vec4 _LightShadowData;
in vec2 uv;
in vec3 ray;
out vec4 color;
void main()
{
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec4 viewPosition = vec4(ray * linear01, 1.0);
    vec4 worldPosition = _CameraToWorld * viewPosition;
    vec4 shadowCoord = _World2Shadow * worldPosition;
    float lit = texture(_ShadowMapTexture, shadowCoord.xyz);
    float attenuation = _LightShadowData.x + lit * (1.0 - _LightShadowData.x);
    color = vec4(attenuation, attenuation, attenuation, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraDepthTexture] 2D 0
                    SetTexture 1 [_ShadowMapTexture] 2D 1
                }
            }
        }
    }
    Fallback Off
}
