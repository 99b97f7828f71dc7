// GUI textures: the texture times the vertex colour, blended over the frame by its alpha, on
// top of everything (no depth test or write).
Shader "Hidden/Internal-GUITexture" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue"="Overlay" "IgnoreProjector"="True" "RenderType"="Overlay" }
        Pass {
            Cull Off
            ZTest Always
            ZWrite Off
            Lighting Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _MainTex_ST;
out vec4 tint;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    tint = _glesColor;
    uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec4 tint;
in vec2 uv;
out vec4 color;
void main() { color = texture(_MainTex, uv) * tint; }
#endif
"
                    Vector 0 [_MainTex_ST]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
