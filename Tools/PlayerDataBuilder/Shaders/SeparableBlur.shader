// The optimised blur's passes: 0 down-samples with four bilinear taps half a texel off, 1 and
// 2 are seven-tap gaussians along y and x spaced by _Parameter.x texels; 3 and 4 do the same
// with the tap places worked out per vertex, for devices that fetch dependent taps slowly.
Shader "Hidden/SeparableBlur" {
    Properties {
        _MainTex ("Source", 2D) = "white" {}
        _Parameter ("Spread", Vector) = (1, -1, 0, 0)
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
uniform vec4 _MainTex_TexelSize;
in vec2 uv;
out vec4 color;
void main()
{
    vec2 h = 0.5 * _MainTex_TexelSize.xy;
    color = 0.25 * (texture(_MainTex, uv + vec2(h.x, h.y)) + texture(_MainTex, uv + vec2(-h.x, h.y)) +
                    texture(_MainTex, uv + vec2(h.x, -h.y)) + texture(_MainTex, uv + vec2(-h.x, -h.y)));
}
#endif
"
                    Vector 0 [_MainTex_TexelSize]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
in vec2 uv;
out vec4 color;
void main()
{
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 step = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
    vec4 sum = texture(_MainTex, uv) * weights[0];
    for (int i = 1; i < 4; ++i)
    {
        sum += texture(_MainTex, uv + step * float(i)) * weights[i];
        sum += texture(_MainTex, uv - step * float(i)) * weights[i];
    }
    color = sum;
}
#endif
"
                    Vector 0 [_MainTex_TexelSize]
                    Vector 1 [_Parameter]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
in vec2 uv;
out vec4 color;
void main()
{
    const float weights[4] = float[4](0.324, 0.232, 0.0855, 0.0205);
    vec2 step = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
    vec4 sum = texture(_MainTex, uv) * weights[0];
    for (int i = 1; i < 4; ++i)
    {
        sum += texture(_MainTex, uv + step * float(i)) * weights[i];
        sum += texture(_MainTex, uv - step * float(i)) * weights[i];
    }
    color = sum;
}
#endif
"
                    Vector 0 [_MainTex_TexelSize]
                    Vector 1 [_Parameter]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
out vec2 uv;
out vec4 near;
out vec4 middle;
out vec4 far;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
    vec2 step = vec2(0.0, 1.0) * _MainTex_TexelSize.xy * _Parameter.x;
    near = vec4(uv + step, uv - step);
    middle = vec4(uv + 2.0 * step, uv - 2.0 * step);
    far = vec4(uv + 3.0 * step, uv - 3.0 * step);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 near;
in vec4 middle;
in vec4 far;
out vec4 color;
void main()
{
    color = texture(_MainTex, uv) * 0.324 + (texture(_MainTex, near.xy) + texture(_MainTex, near.zw)) * 0.232 +
            (texture(_MainTex, middle.xy) + texture(_MainTex, middle.zw)) * 0.0855 +
            (texture(_MainTex, far.xy) + texture(_MainTex, far.zw)) * 0.0205;
}
#endif
"
                    Vector 0 [_MainTex_TexelSize]
                    Vector 1 [_Parameter]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Parameter;
out vec2 uv;
out vec4 near;
out vec4 middle;
out vec4 far;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    uv = _glesMultiTexCoord0.xy;
    vec2 step = vec2(1.0, 0.0) * _MainTex_TexelSize.xy * _Parameter.x;
    near = vec4(uv + step, uv - step);
    middle = vec4(uv + 2.0 * step, uv - 2.0 * step);
    far = vec4(uv + 3.0 * step, uv - 3.0 * step);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec2 uv;
in vec4 near;
in vec4 middle;
in vec4 far;
out vec4 color;
void main()
{
    color = texture(_MainTex, uv) * 0.324 + (texture(_MainTex, near.xy) + texture(_MainTex, near.zw)) * 0.232 +
            (texture(_MainTex, middle.xy) + texture(_MainTex, middle.zw)) * 0.0855 +
            (texture(_MainTex, far.xy) + texture(_MainTex, far.zw)) * 0.0205;
}
#endif
"
                    Vector 0 [_MainTex_TexelSize]
                    Vector 1 [_Parameter]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
