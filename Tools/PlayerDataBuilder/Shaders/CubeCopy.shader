// Reflection-probe filtering: one cube face quad that copies the source cube at _Level into
// the bound mip; _Level may fall between mips, which is how rough reflections pick their blur.
Shader "Hidden/CubeCopy" {
    Properties {
        _MainTex ("Source", Cube) = "" {}
        _Level ("Level", Float) = 0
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
uniform samplerCube _MainTex;
uniform float _Level;
in vec3 direction;
out vec4 color;
void main() { color = textureLod(_MainTex, direction, _Level); }
#endif
"
                    Float 0 [_Level]
                    SetTexture 0 [_MainTex] Cube 0
                }
            }
        }
    }
    Fallback Off
}
