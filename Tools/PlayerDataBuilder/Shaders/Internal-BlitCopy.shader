// The blits' plain copy: the source texture onto the target unchanged, with no depth test or
// write, so a copy never depends on what the target held.
Shader "Hidden/BlitCopy" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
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
uniform mat4 glstate_matrix_mvp;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 uv;
out vec4 color;
void main() { color = texture(_MainTex, uv); }
#endif
"
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
