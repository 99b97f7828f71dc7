// The light pre-pass's light shader: one light's diffuse term from the normals texture and the
// position rebuilt from the camera's depth along the view ray into the light buffer. Pass 0
// multiplies 2^-light into a buffer cleared to white, so the final pass reads -log2 of it; pass 1
// (HDR) adds the light itself. Cookies (a spot light's always) shape the light through
// _LightMatrix0; a directional light's shadow is read from its collected screen texture, a spot
// light's from its map by the comparing sampler, a point light's from its cube of distances,
// faded out towards the shadow distance.
// The depth sampler is high precision: at the default low precision the depth comes back
// rounded near to 16 bits, which moves the rebuilt positions towards the camera (hundredths of
// a unit at 10 units) and lights near a surface read too bright.
Shader "Hidden/Internal-PrePassLighting" {
    Properties {
        _LightTexture0 ("Cookie", Any) = "white" {}
        _LightTextureB0 ("Attenuation", 2D) = "white" {}
        _ShadowMapTexture ("Shadow map", Any) = "white" {}
    }
    SubShader {
        Pass {
            ZWrite Off
            Blend DstColor Zero
            Program "vp" {
                SubProgram "gles3" { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    float shadow = texture(_ShadowMapTexture, uv).r;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
    float shadow = texture(_ShadowMapTexture, uv).r;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
                SubProgram "gles3" { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                }
                SubProgram "gles3" { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The map holds the nearest caster's distance over the range along each direction.
    vec3 fromLight = worldPos - _LightPositionRange.xyz;
    float stored = texture(_ShadowMapTexture, fromLight).r;
    float shadow = length(fromLight) * _LightPositionRange.w * 0.97 > stored ? _LightShadowData.x : 1.0;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 4 [_ShadowMapTexture] Cube 4
                }
                SubProgram "gles3" { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] Cube 3
                }
                SubProgram "gles3" { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The cone projected onto the cookie: in front of the light w is negative.
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    atten *= lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).w : 0.0;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                }
                SubProgram "gles3" { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The cone projected onto the cookie: in front of the light w is negative.
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    atten *= lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).w : 0.0;
    float lit = textureProj(_ShadowMapTexture, _World2Shadow * vec4(worldPos, 1.0));
    float shadow = mix(_LightShadowData.x, 1.0, lit);
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
            }
        }
        Pass {
            ZWrite Off
            Blend One One
            Program "vp" {
                SubProgram "gles3" { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    float shadow = texture(_ShadowMapTexture, uv).r;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                }
                SubProgram "gles3" { Keywords { "DIRECTIONAL_COOKIE" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform sampler2D _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
    float shadow = texture(_ShadowMapTexture, uv).r;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
                SubProgram "gles3" { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                }
                SubProgram "gles3" { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform vec4 _LightPositionRange;
uniform highp samplerCube _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The map holds the nearest caster's distance over the range along each direction.
    vec3 fromLight = worldPos - _LightPositionRange.xyz;
    float stored = texture(_ShadowMapTexture, fromLight).r;
    float shadow = length(fromLight) * _LightPositionRange.w * 0.97 > stored ? _LightShadowData.x : 1.0;
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 4 [_ShadowMapTexture] Cube 4
                }
                SubProgram "gles3" { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform samplerCube _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] Cube 3
                }
                SubProgram "gles3" { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The cone projected onto the cookie: in front of the light w is negative.
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    atten *= lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).w : 0.0;
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                }
                SubProgram "gles3" { Keywords { "SPOT" "SHADOWS_DEPTH" "SHADOWS_NATIVE" } "!!GLES3#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform mat4 glstate_matrix_mvp;
uniform mat4 glstate_matrix_modelview0;
uniform float _LightAsQuad;
out vec4 clipPos;
out vec3 viewRay;
void main()
{
    gl_Position = glstate_matrix_mvp * _glesVertex;
    clipPos = gl_Position;
    // Camera space looking down +z, as _CameraToWorld takes it; the quad's normal already is.
    // Chosen, not mixed: a volume mesh without normals may feed anything into the normal.
    viewRay = _LightAsQuad > 0.5 ? _glesNormal : (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform mat4 _LightMatrix0;
uniform sampler2D _LightTexture0;
uniform vec4 _LightShadowData;
uniform vec4 orvex_ShadowFadeCenterAndType;
uniform mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
in vec4 clipPos;
in vec3 viewRay;
out vec4 color;
float Falloff(float x)
{
    if (x > 1.0)
        return 0.0;
    float a = 1.0 / (1.0 + 25.0 * x);
    if (x >= 0.64)
        a *= 1.0 - (x - 0.64) / 0.36;
    return a;
}
void main()
{
    vec2 uv = clipPos.xy / clipPos.w * 0.5 + 0.5;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    // The cone projected onto the cookie: in front of the light w is negative.
    vec4 lightCoord = _LightMatrix0 * vec4(worldPos, 1.0);
    atten *= lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).w : 0.0;
    float lit = textureProj(_ShadowMapTexture, _World2Shadow * vec4(worldPos, 1.0));
    float shadow = mix(_LightShadowData.x, 1.0, lit);
    // Shadows fade out towards the shadow distance (from the fade centre with sphere culling).
    float fadeDistance = mix(viewPos.z, length(worldPos - orvex_ShadowFadeCenterAndType.xyz), orvex_ShadowFadeCenterAndType.w);
    atten *= clamp(shadow + clamp(fadeDistance * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0), 0.0, 1.0);
    vec3 light = _LightColor.rgb * atten;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
            }
        }
    }
    Fallback Off
}
