// One colour, no lighting: the GI debug view's frames and bounds boxes.
Shader "Unlit/Color" {
    Properties {
        _Color ("Color", Color) = (1, 1, 1, 1)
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
