// Particles and trails: the texture times the vertex colours times a tint that scripts fade
// (the ball's trail follows its speed through it), blended over what is behind by its alpha.
Shader "Particles/Alpha Blended" {
    Properties {
        _TintColor ("Tint Color", Color) = (1, 1, 1, 1)
        _MainTex ("Particle Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
        Pass {
            Cull Off
            ZWrite Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _TintColor;
out vec4 tint;
out vec2 uv;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    tint = clamp(_glesColor * _TintColor, 0.0, 1.0);
    uv = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
in vec4 tint;
in vec2 uv;
out vec4 color;
void main() { color = texture(_MainTex, uv) * tint; }
#endif
"
                    Vector 0 [_TintColor]
                    SetTexture 0 [_MainTex] 2D 0
                }
            }
        }
    }
    Fallback Off
}
