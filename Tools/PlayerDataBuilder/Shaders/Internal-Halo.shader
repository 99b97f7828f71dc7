// Light halos: the strip's vertex colour weighted by the scene's halo falloff texture, added
// over what is drawn, never written to depth so halos do not hide each other.
Shader "Hidden/Internal-Halo" {
    SubShader {
        Tags { "Queue"="Transparent" }
        Pass {
            ZWrite Off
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
uniform sampler2D _HaloFalloff;
in vec4 tint;
in vec2 uv;
out vec4 color;
void main() { color = tint * texture(_HaloFalloff, uv).a; }
#endif
"
                    SetTexture 0 [_HaloFalloff] 2D 0
                }
            }
        }
    }
    Fallback Off
}
