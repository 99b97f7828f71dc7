// Clears a part of the target by drawing: the colour and depth it is given.
Shader "Hidden/Internal-Clear" {
    Properties { _Color ("Color", Color) = (0, 0, 0, 0) }
    SubShader {
        Pass {
            ZTest Always
            Cull Off
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }
#endif
#ifdef FRAGMENT
precision mediump float;
uniform vec4 _Color;
out vec4 color;
void main() { color = _Color; }
#endif
"
                    Vector 0 [_Color]
                }
            }
        }
    }
    Fallback Off
}
