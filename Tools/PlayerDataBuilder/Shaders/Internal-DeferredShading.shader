// The deferred shading loop's material. Pass 0 lights one light from the G-buffer (albedo in
// target 0, the world normal in target 2, the position rebuilt from the camera's depth along
// the view ray) into the accumulation target: without HDR it multiplies 2^-light into the
// encoded buffer, with HDR it adds the light (the loop sets the blend factors). Cookies (a spot
// light's always) shape the light through _LightMatrix0; a directional light's shadow is read
// from its collected screen texture, a spot light's from its map by the comparing sampler, a
// point light's from its cube of distances, faded out towards the shadow distance. Pass 1
// decodes the encoded buffer into the camera target where an object was drawn (stencil bit
// 0x80).
// The depth sampler is high precision: at the default low precision the depth comes back
// rounded near to 16 bits, which moves the rebuilt positions towards the camera (hundredths of
// a unit at 10 units) and lights near a surface read too bright.
Shader "Hidden/Internal-DeferredShading" {
    Properties {
        _LightTexture0 ("Cookie", Any) = "white" {}
        _LightTextureB0 ("Attenuation", 2D) = "white" {}
        _ShadowMapTexture ("Shadow map", Any) = "white" {}
        _SrcBlend ("Source blend", Float) = 1
        _DstBlend ("Destination blend", Float) = 1
    }
    SubShader {
        Pass {
            ZWrite Off
            Blend [_SrcBlend] [_DstBlend]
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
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
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    float atten = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xy).w;
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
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
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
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
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
    vec3 n = normalize(texture(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
    vec3 ray = viewRay * (_ProjectionParams.z / max(abs(viewRay.z), 1e-6));
    float depth = texture(_CameraDepthTexture, uv).r;
    float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
    vec3 viewPos = ray * linear01;
    vec3 worldPos = (_CameraToWorld * vec4(viewPos, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float atten = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    atten *= texture(_LightTexture0, (_LightMatrix0 * vec4(worldPos, 1.0)).xyz).w;
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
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
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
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
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform highp sampler2D _CameraDepthTexture;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _SrcBlend;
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
    vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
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
    vec3 light = albedo * _LightColor.rgb * atten;
    // Multiplied into the encoded buffer (source factor destination colour), else added.
    color = _SrcBlend > 1.5 ? vec4(exp2(-light), 1.0) : vec4(light, 1.0);
}
#endif
"
                    Float 0 [_SrcBlend]
                    SetTexture 0 [_CameraGBufferTexture0] 2D 0
                    SetTexture 1 [_CameraNormalsTexture] 2D 1
                    SetTexture 2 [_CameraDepthTexture] 2D 2
                    SetTexture 3 [_LightTexture0] 2D 3
                    SetTexture 4 [_ShadowMapTexture] 2D 4
                }
            }
        }
        Pass {
            ZTest Always
            Cull Off
            ZWrite Off
            Stencil { Ref [_StencilNonBackground] ReadMask [_StencilNonBackground] Comp Equal }
            Program "vp" {
                SubProgram "gles3" { "!!GLES3#version 300 es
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
precision highp float;
uniform sampler2D _LightBuffer;
in vec2 uv;
out vec4 color;
void main()
{
    vec3 light = -log2(max(texture(_LightBuffer, uv).rgb, vec3(1.0 / 1024.0)));
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_LightBuffer] 2D 0
                }
            }
        }
    }
    Fallback Off
}
