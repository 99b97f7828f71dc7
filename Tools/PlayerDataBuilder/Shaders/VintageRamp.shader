// The colour-ramp effect: each pixel's grey level, moved by _RampOffset, looked up along the
// ramp texture; the source's alpha stays.
Shader "Hidden/VintageRamp" {
    Properties {
        _MainTex ("Source", 2D) = "white" {}
        _RampTex ("Ramp", 2D) = "grey" {}
        _RampOffset ("Ramp Offset", Float) = 0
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
uniform sampler2D _RampTex;
uniform float _RampOffset;
in vec2 uv;
out vec4 color;
void main()
{
    vec4 source = texture(_MainTex, uv);
    float grey = dot(source.rgb, vec3(0.299, 0.587, 0.114));
    vec3 ramp = texture(_RampTex, vec2(clamp(grey + _RampOffset, 0.0, 1.0), 0.5)).rgb;
    color = vec4(ramp, source.a);
}
#endif
"
                    Float 0 [_RampOffset]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_RampTex] 2D 1
                }
            }
        }
    }
    Fallback Off
}
