// The camera's depth-normals texture: view-space normal in x and y (stereographic, scaled) and
// linear depth over the far plane in z and w (two 8-bit halves), for opaque objects by their
// "RenderType".
Shader "Hidden/Camera-DepthNormalTexture" {
    SubShader {
        Tags { "RenderType"="Opaque" }
        Pass {
            Program "vp" {
                SubProgram "gles3" {
                    "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform mat4 glstate_matrix_invtrans_modelview0;
uniform vec4 _ProjectionParams;
out vec4 normalAndDepth;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    normalAndDepth.xyz = normalize(mat3(glstate_matrix_invtrans_modelview0) * _glesNormal);
    normalAndDepth.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
precision highp float;
in vec4 normalAndDepth;
out vec4 color;
void main()
{
    vec3 n = normalize(normalAndDepth.xyz);
    vec2 encoded = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
    vec2 depth = fract(vec2(1.0, 255.0) * clamp(normalAndDepth.w, 0.0, 0.999999));
    depth.x -= depth.y / 255.0;
    color = vec4(encoded, depth);
}
#endif
"
                }
            }
        }
    }
    Fallback Off
}
