// The four-tap blur's one pass: the mean of the source at the four texture coordinate sets
// the multi-tap blit gives, so each pass widens the blur by its tap spread.
Shader "Hidden/FourTapBlur" {
    Properties {
        _MainTex ("Source", 2D) = "white" {}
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
in vec4 _glesMultiTexCoord0;
in vec4 _glesMultiTexCoord1;
in vec4 _glesMultiTexCoord2;
in vec4 _glesMultiTexCoord3;
uniform mat4 glstate_matrix_mvp;
out vec2 tap0;
out vec2 tap1;
out vec2 tap2;
out vec2 tap3;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    tap0 = _glesMultiTexCoord0.xy;
    tap1 = _glesMultiTexCoord1.xy;
    tap2 = _glesMultiTexCoord2.xy;
    tap3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 tap0;
in vec2 tap1;
in vec2 tap2;
in vec2 tap3;
out vec4 color;
void main()
{
    color = 0.25 * (texture(_MainTex, tap0) + texture(_MainTex, tap1) + texture(_MainTex, tap2) +
                    texture(_MainTex, tap3));
}
#endif
"
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
