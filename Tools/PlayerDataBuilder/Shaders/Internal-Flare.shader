// Lens flares: the flare texture times the vertex colour, added over the finished picture,
// never depth tested or written, so flares show over what hides the light only by fading.
Shader "Hidden/Internal-Flare" {
    SubShader {
        Tags { "Queue"="Transparent" }
        Pass {
            ZWrite Off
            ZTest Always
            Cull Off
            Blend One One
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out vec4 tint;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    tint = _glesColor;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _FlareTexture;
in vec4 tint;
in vec2 uv;
out vec4 color;
void main() { color = tint * texture(_FlareTexture, uv); }
#endif
"
                    SetTexture 0 [_FlareTexture] 2D 0
                }
            }
        }
    }
    Fallback Off
}
