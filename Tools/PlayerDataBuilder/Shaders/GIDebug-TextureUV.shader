// The GI debug view's texture overlay: a GI texture drawn over its lightmap UVs, decoded from
// its stored range when _Decode_HDR.x is positive and taken to linear space when asked.
Shader "Hidden/GIDebug/TextureUV" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _StaticUV1 ("Static lightmap UVs", Float) = 0
        _Decode_HDR ("Decode", Vector) = (-1, 1, 0, 0)
        _ConvertToLinearSpace ("To linear", Float) = 0
    }
    SubShader {
        Tags { "Queue"="Overlay" }
        Pass {
            Cull Off
            ZTest Always
            ZWrite Off
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orvex_LightmapST;
uniform vec4 orvex_DynamicLightmapST;
uniform float _StaticUV1;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    vec4 st = _StaticUV1 > 0.5 ? orvex_LightmapST : orvex_DynamicLightmapST;
    uv = _glesMultiTexCoord1.xy * st.xy + st.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Decode_HDR;
uniform float _ConvertToLinearSpace;
in vec2 uv;
out vec4 color;
void main()
{
    vec4 texel = texture(_MainTex, uv);
    vec3 rgb = _Decode_HDR.x > 0.0 ? texel.rgb * texel.a * _Decode_HDR.x : texel.rgb;
    if (_ConvertToLinearSpace > 0.5)
        rgb = pow(max(rgb, vec3(0.0)), vec3(2.2));
    color = vec4(rgb, 1.0);
}
#endif
"
                    Float 0 [_StaticUV1]
                    Vector 1 [_Decode_HDR]
                    Float 2 [_ConvertToLinearSpace]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
