// Reflection-probe blending: the lerp of two cubes at _Level by _value, drawn into one face and
// mip of the target; a probe's finished result is copied with both cubes the same.
Shader "Hidden/CubeBlend" {
    Properties {
        _TexA ("Cube A", Cube) = "" {}
        _TexB ("Cube B", Cube) = "" {}
        _Level ("Level", Float) = 0
        _value ("Value", Float) = 0
    }
    SubShader {
        Pass {
            ZWrite Off
            ZTest Always
            Cull Off
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
out vec3 direction;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    direction = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform samplerCube _TexA;
uniform samplerCube _TexB;
uniform float _Level;
uniform float _value;
in vec3 direction;
out vec4 color;
void main()
{
    color = mix(textureLod(_TexA, direction, _Level), textureLod(_TexB, direction, _Level), _value);
}
#endif
"
                    Float 0 [_Level]
                    Float 1 [_value]
                    SetTexture 0 [_TexA] Cube 0
                    SetTexture 1 [_TexB] Cube 1
                }
            }
        }
    }
    Fallback Off
}
