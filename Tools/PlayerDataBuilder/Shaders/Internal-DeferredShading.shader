// The deferred shading loop's material. Pass 0 lights one light from the G-buffer (albedo in
// target 0, the world normal in target 2, the position rebuilt from the camera's depth along
// the view ray for point and spot lights) into the accumulation target: without HDR it
// multiplies 2^-light into the encoded buffer, with HDR it adds the light (the loop sets the
// blend factors). Pass 1 decodes the encoded buffer into the camera target where an object was
// drawn (stencil bit 0x80).
Shader "Hidden/Internal-DeferredShading" {
    Properties {
        _LightTexture0 ("Cookie", 2D) = "white" {}
        _LightTextureB0 ("Attenuation", 2D) = "white" {}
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
    viewRay = mix((glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0), _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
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
    float diffuse = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = albedo * _LightColor.rgb * diffuse;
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
    viewRay = mix((glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0), _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = albedo * _LightColor.rgb * diffuse;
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
    viewRay = mix((glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0), _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraGBufferTexture0;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = albedo * _LightColor.rgb * diffuse;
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
