// Diffuse lighting for lit test scenes: the colour times each light's colour times N·L. The
// base pass takes the main directional light (the test scenes' ambient is black), whose shadow it reads
// from the light's depth map (compared by the sampler) or from a collected screen-space
// texture; each additional pass adds one more light with the engine's falloff over its range
// (a spot light's shadow read from its map);
// the caster pass writes depth, pushed back by the light's bias, for shadow maps (point
// lights: the distance to the light over its range). The pre-pass base pass writes the world
// normal; the final pass takes the colour times the light buffer's light (stored as 2^-light,
// or as itself in an HDR buffer). The deferred pass writes the G-buffer: the colour, no
// specular, the world normal, and no emission (encoded as 2^-0 without HDR).
Shader "Lit/Diffuse" {
    Properties {
        _Color ("Color", Color) = (1, 1, 1, 1)
    }
    SubShader {
        Tags { "RenderType"="Opaque" }
        Pass {
            Tags { "LightMode"="ForwardBase" }
            Program "vp" {
                SubProgram "gles3" { Keywords { "DIRECTIONAL" "SHADOWS_OFF" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
float Shadow() { return 1.0; }
void main()
{
    vec3 n = normalize(worldNormal);
    float diffuse = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz)));
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * Shadow(), _Color.a);
}
#endif
"
                    Vector 0 [_Color]
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" "SHADOWS_NATIVE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
uniform mat4 _World2Shadow;
uniform vec4 _LightShadowData;
uniform highp sampler2DShadow _ShadowMapTexture;
float Shadow()
{
    vec4 coord = _World2Shadow * vec4(worldPos, 1.0);
    float lit = texture(_ShadowMapTexture, coord.xyz / coord.w);
    return mix(_LightShadowData.x, 1.0, lit);
}
void main()
{
    vec3 n = normalize(worldNormal);
    float diffuse = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz)));
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * Shadow(), _Color.a);
}
#endif
"
                    Vector 0 [_Color]
                    SetTexture 0 [_ShadowMapTexture] 2D 0
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
uniform vec4 _ScreenParams;
uniform sampler2D _ShadowMapTexture;
float Shadow() { return texture(_ShadowMapTexture, gl_FragCoord.xy / _ScreenParams.xy).r; }
void main()
{
    vec3 n = normalize(worldNormal);
    float diffuse = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz)));
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * Shadow(), _Color.a);
}
#endif
"
                    Vector 0 [_Color]
                    SetTexture 0 [_ShadowMapTexture] 2D 0
                }
            }
        }
        Pass {
            Tags { "LightMode"="ForwardAdd" }
            ZWrite Off
            Blend One One
            Program "vp" {
                SubProgram "gles3" { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toLight = _WorldSpaceLightPos0.xyz - worldPos;
    vec3 lightCoord = (_LightMatrix0 * vec4(worldPos, 1.0)).xyz;
    float diffuse = max(0.0, dot(n, normalize(toLight)));
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * Falloff(dot(lightCoord, lightCoord)), 0.0);
}
#endif
"
                    Vector 0 [_Color]
                }
                SubProgram "gles3" { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toLight = _WorldSpaceLightPos0.xyz - worldPos;
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    float diffuse = max(0.0, dot(n, normalize(toLight)));
    float inCone = lightCoord.z > 0.0 && abs(lightCoord.x) < lightCoord.w && abs(lightCoord.y) < lightCoord.w ? 1.0 : 0.0;
    float x = dot(lightCoord.xyz, lightCoord.xyz);
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * inCone * Falloff(lightCoord.z * lightCoord.z), 0.0);
}
#endif
"
                    Vector 0 [_Color]
                }
                SubProgram "gles3" { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
uniform mat4 _LightMatrix0;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
uniform mat4 _World2Shadow;
uniform vec4 _LightShadowData;
uniform highp sampler2DShadow _ShadowMapTexture;
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
float Shadow()
{
    float lit = textureProj(_ShadowMapTexture, _World2Shadow * vec4(worldPos, 1.0));
    return mix(_LightShadowData.x, 1.0, lit);
}
void main()
{
    vec3 n = normalize(worldNormal);
    vec3 toLight = _WorldSpaceLightPos0.xyz - worldPos;
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    float diffuse = max(0.0, dot(n, normalize(toLight)));
    float inCone = lightCoord.z > 0.0 && abs(lightCoord.x) < lightCoord.w && abs(lightCoord.y) < lightCoord.w ? 1.0 : 0.0;
    float x = dot(lightCoord.xyz, lightCoord.xyz);
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse * inCone * Falloff(lightCoord.z * lightCoord.z) * Shadow(), 0.0);
}
#endif
"
                    Vector 0 [_Color]
                    SetTexture 0 [_ShadowMapTexture] 2D 0
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform vec4 _WorldSpaceLightPos0;
uniform vec4 _LightColor0;
in vec3 worldNormal;
in vec3 worldPos;
out vec4 color;
void main()
{
    vec3 n = normalize(worldNormal);
    float diffuse = max(0.0, dot(n, normalize(_WorldSpaceLightPos0.xyz)));
    color = vec4(_Color.rgb * _LightColor0.rgb * diffuse, 0.0);
}
#endif
"
                    Vector 0 [_Color]
                }
            }
        }
        Pass {
            Tags { "LightMode"="ShadowCaster" }
            Program "vp" {
                SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 orvex_LightShadowBias;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    gl_Position.z += orvex_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
precision highp float;
out vec4 color;
void main() { color = vec4(0.0); }
#endif
"
                }
                SubProgram "gles3" { Keywords { "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldPos = (_Object2World * _glesVertex).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _LightPositionRange;
in vec3 worldPos;
out vec4 color;
void main() { color = vec4(length(worldPos - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
"
                }
            }
        }
        Pass {
            Tags { "LightMode"="Deferred" }
            Program "vp" {
                SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
in vec3 worldNormal;
layout(location = 0) out vec4 gbuffer0;
layout(location = 1) out vec4 gbuffer1;
layout(location = 2) out vec4 gbuffer2;
layout(location = 3) out vec4 gbuffer3;
void main()
{
    gbuffer0 = vec4(_Color.rgb, 1.0);
    gbuffer1 = vec4(0.0);
    gbuffer2 = vec4(normalize(worldNormal) * 0.5 + 0.5, 1.0);
    gbuffer3 = vec4(1.0);
}
#endif
"
                    Vector 0 [_Color]
                }
                SubProgram "gles3" { Keywords { "ORVEX_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
in vec3 worldNormal;
layout(location = 0) out vec4 gbuffer0;
layout(location = 1) out vec4 gbuffer1;
layout(location = 2) out vec4 gbuffer2;
layout(location = 3) out vec4 gbuffer3;
void main()
{
    gbuffer0 = vec4(_Color.rgb, 1.0);
    gbuffer1 = vec4(0.0);
    gbuffer2 = vec4(normalize(worldNormal) * 0.5 + 0.5, 1.0);
    gbuffer3 = vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
"
                    Vector 0 [_Color]
                }
            }
        }
        Pass {
            Tags { "LightMode"="PrePassBase" }
            Program "vp" {
                SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 _Object2World;
out vec3 worldNormal;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    worldNormal = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
precision highp float;
in vec3 worldNormal;
out vec4 color;
void main()
{
    color = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0);
}
#endif
"
                }
            }
        }
        Pass {
            Tags { "LightMode"="PrePassFinal" }
            ZWrite Off
            ZTest LEqual
            Program "vp" {
                SubProgram "gles3" { "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
out vec4 clipPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform sampler2D _LightBuffer;
in vec4 clipPos;
out vec4 color;
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 light = -log2(max(texture(_LightBuffer, uv).rgb, vec3(1.0 / 1024.0)));
    color = vec4(_Color.rgb * light, _Color.a);
}
#endif
"
                    Vector 0 [_Color]
                    SetTexture 0 [_LightBuffer] 2D 0
                }
                SubProgram "gles3" { Keywords { "ORVEX_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
out vec4 clipPos;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform vec4 _Color;
uniform sampler2D _LightBuffer;
in vec4 clipPos;
out vec4 color;
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 light = texture(_LightBuffer, uv).rgb;
    color = vec4(_Color.rgb * light, _Color.a);
}
#endif
"
                    Vector 0 [_Color]
                    SetTexture 0 [_LightBuffer] 2D 0
                }
            }
        }
    }
    Fallback Off
}
