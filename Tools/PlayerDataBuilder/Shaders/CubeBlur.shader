// Reflection-probe filtering: each texel of a mip is a gaussian-weighted average of the source
// cube at _Level around its direction, taps spread over _Radius texels of _Texel (face-space
// width of one source texel) times _Scale, so the chain widens the blur mip by mip.
Shader "Hidden/CubeBlur" {
    Properties {
        _MainTex ("Source", Cube) = "" {}
        _Texel ("Texel", Float) = 0.01
        _Level ("Level", Float) = 0
        _Scale ("Scale", Float) = 1
        _Radius ("Radius", Float) = 3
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
uniform float _Texel;
uniform float _Level;
uniform float _Scale;
uniform float _Radius;
in vec3 direction;
out vec4 color;
void main()
{
    vec3 axis = normalize(direction);
    // Any two directions across the view direction do; the one away from the pole keeps them sound.
    vec3 up = abs(axis.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 across = normalize(cross(up, axis));
    vec3 along = cross(axis, across);
    float step = _Texel * _Scale * max(_Radius, 1.0) / 3.0;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -3; i <= 3; ++i)
    {
        for (int j = -3; j <= 3; ++j)
        {
            float weight = exp(-float(i * i + j * j) / 4.5);
            vec3 tap = axis + (across * float(i) + along * float(j)) * step;
            sum += textureLod(_MainTex, tap, _Level) * weight;
            total += weight;
        }
    }
    color = sum / total;
}
#endif
"
                    Float 0 [_Texel]
                    Float 1 [_Level]
                    Float 2 [_Scale]
                    Float 3 [_Radius]
                    SetTexture 0 [_MainTex] Cube 0
                }
            }
        }
    }
    Fallback Off
}
