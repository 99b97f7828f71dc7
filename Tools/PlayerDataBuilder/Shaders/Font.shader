// Text: the vertex colour with its alpha scaled by the font texture's alpha (the glyph
// coverage), blended over the frame, on top of everything (no depth test or write).
Shader "GUI/Text Shader" {
    Properties {
        _MainTex ("Font Texture", 2D) = "white" {}
        _Color ("Text Color", Color) = (1,1,1,1)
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
void main() { color = vec4(tint.rgb, tint.a * texture(_MainTex, uv).a); }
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
