#include "Runtime/GfxDevice/opengles/FixedFunctionGLES.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GlslUniformReflectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

FixedFunctionKeyGLES::FixedFunctionKeyGLES()
{
    std::memset(this, 0xFF, sizeof(*this));
}

namespace
{
auto CombinerTie(const FixedFunctionKeyGLES& k)
{
    return std::tie(k.colorCombiners[0], k.alphaCombiners[0], k.colorCombiners[1], k.alphaCombiners[1],
                    k.colorCombiners[2], k.alphaCombiners[2], k.colorCombiners[3], k.alphaCombiners[3]);
}

struct VertexLess
{
    bool operator()(const FixedFunctionKeyGLES& a, const FixedFunctionKeyGLES& b) const
    {
        return std::tuple_cat(std::tie(a.lightTypes, a.cubeMask, a.stageCount, a.lightCount, a.fogMode, a.flags),
                              CombinerTie(a)) <
               std::tuple_cat(std::tie(b.lightTypes, b.cubeMask, b.stageCount, b.lightCount, b.fogMode, b.flags),
                              CombinerTie(b));
    }
};

struct FragmentLess
{
    bool operator()(const FixedFunctionKeyGLES& a, const FixedFunctionKeyGLES& b) const
    {
        return std::tuple_cat(std::tie(a.cubeMask, a.stageCount, a.fogMode, a.alphaTest), CombinerTie(a)) <
               std::tuple_cat(std::tie(b.cubeMask, b.stageCount, b.fogMode, b.alphaTest), CombinerTie(b));
    }
};

struct ProgramLess
{
    bool operator()(const FixedFunctionKeyGLES& a, const FixedFunctionKeyGLES& b) const
    {
        return std::tuple_cat(std::tie(a.lightTypes, a.cubeMask, a.stageCount, a.lightCount, a.fogMode, a.alphaTest,
                                       a.flags),
                              CombinerTie(a)) <
               std::tuple_cat(std::tie(b.lightTypes, b.cubeMask, b.stageCount, b.lightCount, b.fogMode, b.alphaTest,
                                       b.flags),
                              CombinerTie(b));
    }
};

std::map<FixedFunctionKeyGLES, uint32_t, VertexLess> gVertexShaders;
std::map<FixedFunctionKeyGLES, uint32_t, FragmentLess> gFragmentShaders;
std::map<FixedFunctionKeyGLES, FixedFunctionProgramGLES*, ProgramLess> gPrograms;

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    out += line;
}

bool NeedsEyePosition(const FixedFunctionKeyGLES& key)
{
    return (key.flags & kFFLighting) && key.lightCount > 0 && !(key.flags & kFFAllLightsDirectional);
}

// Part: 0 full colour, 1 rgb, 2 alpha.
void AppendArgument(std::string& out, int source, int operand, int stage, int part)
{
    out += "(";
    if (operand == 2 || operand == 3)
        out += "vec4(1.0) - ";
    switch (source)
    {
    case 0: out += "prev"; break;
    case 1: out += "texture"; break;
    case 2: Append(out, "_glesTextureEnvColor%d", stage); break;
    case 3: out += "v_color"; break;
    default:
        LogPrintf("Error: Unsupported combiner source %d\n", source);
        out += "vec4(1.0)";
        break;
    }
    out += ")";
    if (operand >= 0 && operand <= 3)
    {
        const bool alpha = operand == 1 || operand == 3;
        if (part == 0)
            out += alpha ? ".aaaa" : ".rgba";
        else if (part == 1)
            out += alpha ? ".aaa" : ".rgb";
        else
            out += ".a";
    }
}

void AppendCombiner(std::string& out, uint32_t word, int stage, int part)
{
    const CombinerWord c = DecodeCombinerWord(word);
    const int source0 = c.sources[0], operand0 = c.operands[0];
    const int source1 = c.sources[1], operand1 = c.operands[1];
    const int source2 = c.sources[2], operand2 = c.operands[2];
    const int scale = c.scale, operation = c.operation;
    out += "        color";
    out += part == 1 ? ".rgb" : part == 2 ? ".a" : "";
    out += " = ";
    switch (operation)
    {
    case 0: AppendArgument(out, source0, operand0, stage, part); break;
    case 1:
        AppendArgument(out, source0, operand0, stage, part);
        out += " * ";
        AppendArgument(out, source1, operand1, stage, part);
        break;
    case 2:
    case 4:
        out += "(";
        AppendArgument(out, source0, operand0, stage, part);
        out += operation == 2 ? " + " : " - ";
        AppendArgument(out, source1, operand1, stage, part);
        out += ")";
        break;
    case 5:
        out += "mix(";
        AppendArgument(out, source1, operand1, stage, part);
        out += ", ";
        AppendArgument(out, source0, operand0, stage, part);
        out += ", ";
        AppendArgument(out, source2, operand2, stage, 2);
        out += ")";
        break;
    case 8:
        out += "(";
        AppendArgument(out, source0, operand0, stage, part);
        out += " * ";
        AppendArgument(out, source2, operand2, stage, part);
        out += " + ";
        AppendArgument(out, source1, operand1, stage, part);
        out += ")";
        break;
    default:
        LogPrintf("Error: Unknown combiner operation %d\n", operation);
        out += part == 0 ? "vec4(1.0)" : part == 1 ? "vec3(1.0)" : "float(1.0)";
        break;
    }
    if (scale != 1 && scale != 0)
        Append(out, " * float(%d.0)", scale);
    out += ";\n";
}
} // namespace

bool BuildFixedFunctionKeyGLES(const FixedFunctionStateGLES& s, bool drawHasVertexColor, int fogMode,
                               int alphaTestFunction, FixedFunctionKeyGLES& key)
{
    key = FixedFunctionKeyGLES();
    key.flags = 0;
    key.lightCount = 0;
    if (s.lighting)
    {
        key.flags |= kFFLighting;
        key.lightCount = uint8_t(s.lightCount < kMaxFixedFunctionLights ? s.lightCount : kMaxFixedFunctionLights);
        bool allDirectional = true;
        for (int i = 0; i < key.lightCount; ++i)
        {
            key.lightTypes &= ~(0xFu << (4 * i));
            key.lightTypes |= uint32_t(s.lightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && s.lightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (s.specularOn)
            key.flags |= kFFSpecular;
        if (s.colorMaterial == 1)
            key.flags |= kFFColorMaterialEmission;
        else if (s.colorMaterial == 2)
            key.flags |= kFFColorMaterialAmbientDiffuse;
        else if (s.colorMaterial != 0)
            ErrorString("Unsupported color material mode");
    }
    if (!drawHasVertexColor)
        key.flags |= kFFColorFromUniform;
    key.stageCount = uint8_t(s.stageCount < kMaxFixedFunctionStages ? s.stageCount : kMaxFixedFunctionStages);
    key.cubeMask = 0;
    for (int i = 0; i < key.stageCount; ++i)
    {
        if (s.stageIsCube[i])
            key.cubeMask |= uint8_t(1u << i);
        key.colorCombiners[i] = s.stages[i].colorCombiner;
        key.alphaCombiners[i] = s.stages[i].alphaCombiner;
    }
    key.fogMode = uint8_t(fogMode < 0 ? 0 : fogMode);
    const bool notInShader = GetGraphicsCapsGLES().hasAlphaTestQCOM || alphaTestFunction == 0 ||
                             alphaTestFunction == 8 || alphaTestFunction > 254;
    key.alphaTest = notInShader ? 0 : uint8_t(alphaTestFunction);
    return notInShader;
}

std::string GenerateFixedFunctionVertexShader(const FixedFunctionKeyGLES& key, int version)
{
    std::string s;
    const bool modern = version >= 300;
    const char* attribute = modern ? "in " : "attribute ";
    const char* varying = modern ? "out " : "varying ";
    Append(s, "#version %d%s\n", version, modern ? " es" : "");
    const bool eye = NeedsEyePosition(key);
    const bool lighting = (key.flags & kFFLighting) != 0;
    const bool block = GetGraphicsCapsGLES().hasUniformBuffersForSkinning && modern;
    if (block)
    {
        s += "layout(std140) uniform _ffTransform {\n    highp mat4 glstate_matrix_mvp;\n";
        if (eye)
            s += "    highp mat4 glstate_matrix_modelview0;\n";
        s += "};\n";
    }
    else
    {
        s += "uniform highp mat4 glstate_matrix_mvp;\n";
        if (eye)
            s += "uniform highp mat4 glstate_matrix_modelview0;\n";
    }
    Append(s, "%shighp vec4 _glesVertex;\n", attribute);
    Append(s, "%smediump vec3 _glesNormal;\n", attribute);
    if (key.flags & kFFColorFromUniform)
        s += "uniform lowp vec4 _glesFFColor;\n";
    else
        Append(s, "%slowp vec4 _glesColor;\n", attribute);
    Append(s, "%slowp vec4 v_color;\n", varying);
    if (key.fogMode != 0)
    {
        s += "uniform highp vec4 _glesFogParams;\nuniform lowp vec4 _glesFogColor;\n";
        Append(s, "%slowp vec4 _glesFogColorPreMul;\n%slowp vec4 _glesFogVar;\n", varying, varying);
    }
    for (int i = 0; i < key.stageCount; ++i)
    {
        Append(s, "%smediump vec4 _glesMultiTexCoord%d;\n", attribute, i);
        Append(s, "uniform highp vec4 _glesTextureST%d;\n", i);
        Append(s, "%s%s v_texCoord%d;\n", varying, (key.cubeMask >> i) & 1 ? "highp vec3" : "mediump vec2", i);
    }
    const char* diffuseSource =
        (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
    if (lighting)
    {
        s += "struct LightModelParameters { vec4 ambient; };\n"
             "struct MaterialParameters { vec4 emission; vec4 ambient; vec4 diffuse; vec4 specular; float "
             "shininess; };\n"
             "uniform LightModelParameters _glesLightModel;\n"
             "uniform MaterialParameters _glesFrontMaterial;\n";
        if (key.lightCount > 0)
        {
            s += "struct LightSourceParameters { vec4 diffuse; vec4 position; vec3 spotDirection; vec4 atten; };\n"
                 "uniform vec4 glstate_lightmodel_ambient;\n";
            for (int i = 0; i < 8; ++i)
                Append(s,
                       "uniform vec4 _glesLightColor%d;\nuniform vec4 orvex_LightPosition%d;\nuniform vec4 "
                       "orvex_SpotDirection%d;\nuniform vec4 orvex_LightAtten%d;\n",
                       i, i, i, i);
            s += "uniform mat3 _glesNormalMatrix;\n";
            s += "vec3 direction(vec4 from, vec4 to) { return to.xyz * from.w - from.xyz * to.w; }\n";
            Append(s,
                   "vec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 "
                   "vertexColor) {\n    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n    vec3 color = NdotL "
                   "* %s.rgb * light.diffuse.rgb;\n",
                   diffuseSource);
            if (key.flags & kFFSpecular)
                s += "    if (NdotL > 0.0) {\n        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
                     "        float HdotN = max(dot(eyeNormal, h), 0.0);\n"
                     "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
                     "light.diffuse.rgb;\n    }\n";
            s += "    return color;\n}\n";
            s += "vec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor) {\n"
                 "    vec3 dirToLight = light.position.xyz;\n"
                 "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
            s += "vec3 computePointLight(LightSourceParameters light, vec3 eyeNormal, vec3 eyePosition, vec4 "
                 "vertexColor) {\n    vec3 dirToLight = direction(vec4(eyePosition, 1.0), light.position);\n"
                 "    float distSqr = dot(dirToLight, dirToLight);\n"
                 "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                 "    dirToLight *= inversesqrt(distSqr);\n"
                 "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
            s += "vec3 computeSpotLight(LightSourceParameters light, vec3 eyeNormal, vec3 eyePosition, vec4 "
                 "vertexColor) {\n    vec3 dirToLight = direction(vec4(eyePosition, 1.0), light.position);\n"
                 "    float distSqr = dot(dirToLight, dirToLight);\n"
                 "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                 "    dirToLight *= inversesqrt(distSqr);\n"
                 "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
                 "    float spotAtt = clamp((rho - light.atten.x) * light.atten.y, 0.0, 1.0);\n"
                 "    return clamp(spotAtt * att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, "
                 "1.0);\n}\n";
        }
    }
    s += "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n    gl_PointSize = 1.0;\n";
    Append(s, "    vec4 vertexColor = %s;\n", (key.flags & kFFColorFromUniform) ? "_glesFFColor" : "_glesColor");
    if (eye)
        s += "    vec3 eyePosition = (glstate_matrix_modelview0 * _glesVertex).xyz;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        if ((key.cubeMask >> i) & 1)
            Append(s, "    v_texCoord%d = _glesMultiTexCoord%d.xyz;\n", i, i);
        else
            Append(s, "    v_texCoord%d = _glesMultiTexCoord%d.xy * _glesTextureST%d.xy + _glesTextureST%d.zw;\n", i,
                   i, i, i);
    }
    if (key.fogMode == 1)
        s += "    _glesFogVar = vec4(clamp(_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0));\n";
    else if (key.fogMode == 2)
        s += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n"
             "    _glesFogVar = vec4(clamp(exp2(-_patchFog), 0.0, 1.0));\n";
    else if (key.fogMode == 3)
        s += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n    _patchFog = _patchFog * _patchFog;\n"
             "    _glesFogVar = vec4(clamp(exp2(-_patchFog), 0.0, 1.0));\n";
    if (key.fogMode != 0)
        s += "    _glesFogVar.a = 1.0;\n    _glesFogColorPreMul = _glesFogColor * (vec4(1.0) - _glesFogVar);\n";
    if (lighting)
    {
        Append(s, "    vec3 color = %s.rgb + %s.rgb * _glesLightModel.ambient.rgb;\n",
               (key.flags & kFFColorMaterialEmission) ? "vertexColor" : "_glesFrontMaterial.emission",
               (key.flags & kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.ambient");
        if (key.lightCount > 0)
        {
            s += "    vec3 eyeNormal = normalize(_glesNormalMatrix * _glesNormal);\n";
            for (int i = 0; i < key.lightCount && i < 8; ++i)
            {
                Append(s,
                       "    LightSourceParameters light%d = LightSourceParameters(_glesLightColor%d, "
                       "orvex_LightPosition%d, orvex_SpotDirection%d.xyz, orvex_LightAtten%d);\n",
                       i, i, i, i, i);
                const int type = int((key.lightTypes >> (4 * i)) & 0xF);
                if (type == 0)
                    Append(s, "    color += computeSpotLight(light%d, eyeNormal, eyePosition, vertexColor);\n", i);
                else if (type == 1)
                    Append(s, "    color += computeDirLight(light%d, eyeNormal, vertexColor);\n", i);
                else
                    Append(s, "    color += computePointLight(light%d, eyeNormal, eyePosition, vertexColor);\n", i);
            }
        }
        Append(s, "    float alpha = %s.a;\n    v_color = vec4(color, alpha);\n", diffuseSource);
    }
    else
        s += "    v_color = vertexColor;\n";
    s += "}\n";
    return s;
}

std::string GenerateFixedFunctionFragmentShader(const FixedFunctionKeyGLES& key, int version)
{
    std::string s;
    const bool modern = version >= 300;
    const char* varying = modern ? "in " : "varying ";
    Append(s, "#version %d%s\n", version, modern ? " es" : "");
    s += "precision mediump float;\n";
    Append(s, "%slowp vec4 v_color;\n", varying);
    if (key.alphaTest != 0 && key.alphaTest != 8)
        s += "uniform lowp float _glesAlphaTestReference;\n";
    if (key.fogMode != 0)
        Append(s, "%slowp vec4 _glesFogColorPreMul;\n%slowp vec4 _glesFogVar;\n", varying, varying);
    for (int i = 0; i < key.stageCount; ++i)
    {
        const bool cube = (key.cubeMask >> i) & 1;
        Append(s, "%s%s v_texCoord%d;\n", varying, cube ? "highp vec3" : "mediump vec2", i);
        Append(s, "uniform %s u_sampler%d;\n", cube ? "samplerCube" : "sampler2D", i);
        Append(s, "uniform lowp vec4 _glesTextureEnvColor%d;\n", i);
    }
    if (modern)
        s += "out lowp vec4 _glesFragColor;\n";
    s += "void main() {\n    lowp vec4 color = v_color;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        const bool cube = (key.cubeMask >> i) & 1;
        Append(s, "    {\n        /* Combiner %d */\n", i);
        Append(s, "        lowp vec4 texture = %s(u_sampler%d, v_texCoord%d);\n",
               modern ? "texture" : cube ? "textureCube" : "texture2D", i, i);
        Append(s, "        lowp vec4 prev = %s;\n", i == 0 ? "v_color" : "color");
        if (key.colorCombiners[i] == key.alphaCombiners[i])
            AppendCombiner(s, key.colorCombiners[i], i, 0);
        else
        {
            AppendCombiner(s, key.colorCombiners[i], i, 1);
            AppendCombiner(s, key.alphaCombiners[i], i, 2);
        }
        s += "    }\n";
    }
    static const char* kFail[8] = {nullptr, nullptr, ">=", "!=", ">", "<=", "==", "<"};
    if (key.alphaTest == 1)
        s += "    discard;\n";
    else if (key.alphaTest >= 2 && key.alphaTest <= 7)
        Append(s, "    if (color.a %s _glesAlphaTestReference) discard;\n", kFail[key.alphaTest]);
    const char* target = modern ? "_glesFragColor" : "gl_FragColor";
    if (key.fogMode != 0)
        Append(s, "    %s = color * _glesFogVar + _glesFogColorPreMul;\n", target);
    else
        Append(s, "    %s = color;\n", target);
    s += "}\n";
    return s;
}

FixedFunctionProgramGLES::FixedFunctionProgramGLES(uint32_t vertexShader, uint32_t fragmentShader)
    : m_Cache(new UniformCacheGLES()), m_Params(new GpuProgramParameters())
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const int limit = GetGraphicsCapsGLES().maxVertexAttributes;
    uint32_t program = api.gl.CreateProgram();
    api.gl.AttachShader(program, vertexShader);
    api.gl.AttachShader(program, fragmentShader);
    const char* names[11] = {"_glesVertex", "_glesColor", "_glesNormal", "_glesMultiTexCoord0",
                             "_glesMultiTexCoord1", "_glesMultiTexCoord2", "_glesMultiTexCoord3",
                             "_glesMultiTexCoord4", "_glesMultiTexCoord5", "_glesMultiTexCoord6",
                             "_glesMultiTexCoord7"};
    for (int location = 0; location < 11; ++location)
        if (location < limit)
            api.gl.BindAttribLocation(program, GLuint(location), names[location]);
    api.gl.LinkProgram(program);
    if (!CheckProgramLinked(api, program))
        return;
    m_Program = program;
    api.UseProgram(m_Program);
    FillParametersFromProgram(m_Program, *m_Params, true);
    for (int i = 0; i < 4; ++i)
    {
        char sampler[16];
        std::snprintf(sampler, sizeof(sampler), "u_sampler%d", i);
        const GLint location = api.gl.GetUniformLocation(m_Program, sampler);
        if (location >= 0)
            api.gl.Uniform1i(location, i);
    }
    if (GfxDeviceGLES* device = GetCurrentGfxDeviceGLES())
        for (const GpuProgramParameters::ConstantBuffer& buffer : m_Params->GetConstantBuffers())
            device->RegisterConstantBuffer(buffer.nameID, buffer.size);
    m_Params->MakeReady();
    api.LabelObject(2, m_Program, "FFP emulation");
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
        api->DeleteProgram(m_Program);
    delete m_Params;
    delete m_Cache;
}

void FixedFunctionProgramGLES::Apply(GfxDevice& device)
{
    if (m_Program == 0)
        return;
    UseProgramGLES(m_Program, false, 0);
    ApplyGLSLParameters(*m_Cache, *m_Params, device, nullptr);
    if (GetGraphicsCapsGLES().hasUniformBuffers)
        if (GfxDeviceGLES* gles = GetCurrentGfxDeviceGLES())
            for (size_t i = 0; i < m_Params->GetConstantBuffers().size(); ++i)
            {
                const GpuProgramParameters::ConstantBuffer& cb = m_Params->GetConstantBuffers()[i];
                gles->GetConstantBuffers().Find(cb.nameID, cb.size, int(i));
            }
}

FixedFunctionProgramGLES* FindFixedFunctionProgramGLES(const FixedFunctionKeyGLES& key, int glslVersion)
{
    auto found = gPrograms.find(key);
    if (found != gPrograms.end())
        return found->second;
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    bool vertexOK = true, fragmentOK = true;
    auto vertex = gVertexShaders.find(key);
    if (vertex == gVertexShaders.end())
    {
        const std::string text = GenerateFixedFunctionVertexShader(key, glslVersion);
        uint32_t shader = api.CompileShader(kGLStageVertex, text.c_str());
        vertexOK = CheckShaderCompiled(api, shader);
        vertex = gVertexShaders.emplace(key, shader).first;
    }
    auto fragment = gFragmentShaders.find(key);
    if (fragment == gFragmentShaders.end())
    {
        const std::string text = GenerateFixedFunctionFragmentShader(key, glslVersion);
        uint32_t shader = api.CompileShader(kGLStageFragment, text.c_str());
        fragmentOK = CheckShaderCompiled(api, shader);
        fragment = gFragmentShaders.emplace(key, shader).first;
    }
    FixedFunctionProgramGLES* program = nullptr;
    if (vertexOK && fragmentOK && vertex->second != 0xFFFFFFFFu && fragment->second != 0xFFFFFFFFu)
    {
        program = new FixedFunctionProgramGLES(vertex->second, fragment->second);
        if (program->GetProgram() == 0)
        {
            delete program;
            program = nullptr;
        }
    }
    gPrograms.emplace(key, program);
    return program;
}

void ClearFixedFunctionCachesGLES()
{
    for (auto& entry : gPrograms)
        delete entry.second;
    gPrograms.clear();
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    for (auto& entry : gVertexShaders)
        if (api != nullptr && entry.second != 0xFFFFFFFFu)
            api->DeleteShader(entry.second);
    for (auto& entry : gFragmentShaders)
        if (api != nullptr && entry.second != 0xFFFFFFFFu)
            api->DeleteShader(entry.second);
    gVertexShaders.clear();
    gFragmentShaders.clear();
}

size_t GetFixedFunctionProgramCount()
{
    return gPrograms.size();
}
