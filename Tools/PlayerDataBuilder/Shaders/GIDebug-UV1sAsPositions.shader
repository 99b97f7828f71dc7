// The GI debug view's UV wireframe: a mesh drawn at its lightmap UVs instead of its positions,
// in one colour, over the texture overlay.
Shader "Hidden/GIDebug/UV1sAsPositions" {
    Properties {
        _Color ("Color", Color) = (1, 1, 1, 1)
        _StaticUV1 ("Static lightmap UVs", Float) = 0
    }
    SubShader {
        Tags { "Queue"="Overlay" }
        Pass {
            Cull Off
            ZTest Always
            ZWrite Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesMultiTexCoord1;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orvex_LightmapST;
uniform vec4 orvex_DynamicLightmapST;
uniform float _StaticUV1;
void main()
{
    vec4 st = _StaticUV1 > 0.5 ? orvex_LightmapST : orvex_DynamicLightmapST;
    gl_Position = glstate_matrix_mvp * vec4(_glesMultiTexCoord1.xy * st.xy + st.zw, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
out vec4 color;
void main() { color = _Color; }
#endif
"
                    Vector 0 [_Color]
                    Float 1 [_StaticUV1]
                }
            }
        }
    }
    Fallback Off
}
