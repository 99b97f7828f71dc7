// Drawn in place of every shader that cannot run: plain magenta.
Shader "Hidden/InternalErrorShader" {
    SubShader {
        Pass {
            ZWrite On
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
out vec4 color;
void main() { color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
"
                }
            }
        }
    }
    Fallback Off
}
