// The light pre-pass's light shader: one light's diffuse term from the normals texture (and,
// for point and spot lights, the position rebuilt from the camera's depth along the view ray)
// into the light buffer. Pass 0 multiplies 2^-light into a buffer cleared to white, so the
// final pass reads -log2 of it; pass 1 (HDR) adds the light itself.
Shader "Hidden/Internal-PrePassLighting" {
    Properties {
        _LightTexture0 ("Cookie", 2D) = "white" {}
        _LightTextureB0 ("Attenuation", 2D) = "white" {}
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
    viewRay = mix((glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0), _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    float diffuse = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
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
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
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
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(exp2(-light), 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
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
    viewRay = mix((glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0), _glesNormal, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
precision highp float;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    float diffuse = max(0.0, dot(n, -normalize(_LightDir.xyz)));
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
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
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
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
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LightTextureB0;
uniform mat4 _CameraToWorld;
uniform vec4 _ZBufferParams;
uniform vec4 _ProjectionParams;
uniform vec4 _LightPos;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform float _LightAsQuad;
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
    vec3 worldPos = (_CameraToWorld * vec4(ray * linear01, 1.0)).xyz;
    vec3 toLight = _LightPos.xyz - worldPos;
    float diffuse = max(0.0, dot(n, normalize(toLight))) * Falloff(dot(toLight, toLight) * _LightPos.w);
    vec3 light = _LightColor.rgb * diffuse;
    color = vec4(light, 1.0);
}
#endif
"
                    SetTexture 0 [_CameraNormalsTexture] 2D 0
                    SetTexture 1 [_CameraDepthTexture] 2D 1
                    SetTexture 2 [_LightTextureB0] 2D 2
                }
            }
        }
    }
    Fallback Off
}
