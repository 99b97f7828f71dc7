// Immediate-mode GUI textures and backgrounds: the texture times the vertex colour, times the
// clip mask read through the GUI clip matrix from the vertex's position in the clip's own
// coordinates, blended over the frame, on top of everything.
Shader "Hidden/Internal-GUITextureClip" {
    Properties {
        _MainTex ("Texture", 2D) = "white" {}
        _GUIClipTexture ("Clip Texture", 2D) = "white" {}
    }
    SubShader {
        Tags { "Queue"="Overlay" "IgnoreProjector"="True" "RenderType"="Overlay" }
        Pass {
            Cull Off
            ZTest Always
            ZWrite Off
            Lighting Off
            Blend SrcAlpha OneMinusSrcAlpha
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesColor;
in vec4 _glesMultiTexCoord0;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 _GUIClipTextureMatrix;
uniform vec4 _MainTex_ST;
out vec4 tint;
out vec2 uv;
out vec2 clipUV;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    tint = _glesColor;
    uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
in vec4 tint;
in vec2 uv;
in vec2 clipUV;
out vec4 color;
void main()
{
    color = texture(_MainTex, uv) * tint;
    color.a *= texture(_GUIClipTexture, clipUV).a;
}
#endif
"
                    Vector 0 [_MainTex_ST]
                    SetTexture 0 [_MainTex] 2D 0
                    SetTexture 1 [_GUIClipTexture] 2D 1
                }
            }
        }
    }
    Fallback Off
}
