#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/ShaderPropertyDescriptor.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/ComputeGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlslUniformReflectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"

namespace
{
enum StageIndex
{
    kVertex = 0,
    kFragment = 1,
    kGeometry = 2,
    kHull = 3,
    kDomain = 4,
};

const int kGLStageOf[5] = {kGLStageVertex, kGLStageFragment, kGLStageGeometry, kGLStageTessControl,
                           kGLStageTessEvaluation};

struct VertexInput
{
    const char* glesName;
    const char* inName;
    const char* semantic;
    int location;
    int component;
};

const VertexInput kInputs[12] = {
    {"_glesVertex", "in_POSITION0", "Vertex", 0, 0},
    {"_glesColor", "in_COLOR0", "Color", 1, 1},
    {"_glesNormal", "in_NORMAL0", "Normal", 2, 2},
    {"_gles_unused__", "_gles_unused__", nullptr, -1, 3},
    {"_glesMultiTexCoord0", "in_TEXCOORD0", "TexCoord", 3, 4},
    {"_glesMultiTexCoord1", "in_TEXCOORD1", "TexCoord1", 4, 5},
    {"_glesMultiTexCoord2", "in_TEXCOORD2", "TexCoord2", 5, 6},
    {"_glesMultiTexCoord3", "in_TEXCOORD3", "TexCoord3", 6, 7},
    {"_glesMultiTexCoord4", "in_TEXCOORD4", "TexCoord4", 7, 8},
    {"_glesMultiTexCoord5", "in_TEXCOORD5", "TexCoord5", 8, 9},
    {"_glesMultiTexCoord6", "in_TEXCOORD6", "TexCoord6", 9, 10},
    {"_glesMultiTexCoord7", "in_TEXCOORD7", "TexCoord7", 10, 11},
};

std::string Trim(const std::string& text)
{
    const char* blanks = " \n\t";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int CountOccurrences(const std::string& text, const char* word)
{
    int count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

bool Contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

ApiLayerGLES& Api()
{
    return *GetCurrentApiLayerGLES();
}
} // namespace

bool UniformCacheGLES::Update(int location, const void* values, int n)
{
    if (location < 0)
        return false;
    const size_t need = (size_t(location) + 1) * 4;
    if (m_Slots.size() < need)
        m_Slots.resize(need, 0xFFFFFFFFu);
    uint32_t* slot = &m_Slots[size_t(location) * 4];
    if (std::memcmp(slot, values, size_t(n) * 4) == 0)
        return false;
    std::memcpy(slot, values, size_t(n) * 4);
    return true;
}

std::string AddPrecisionLineGLES(const std::string& text, bool preferHighPrecision)
{
    // The line goes in when the text does not set a default float precision itself:
    // ES 2 fragment shaders have none, and the driver refuses them without one.
    if (Contains(text, "precision highp float") || Contains(text, "precision mediump float"))
        return text;
    size_t at = 0;
    while (at < text.size())
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        if (at < text.size() && text[at] == '#')
        {
            const size_t end = text.find('\n', at);
            at = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        break;
    }
    return text.substr(0, at) + (preferHighPrecision ? "precision highp float;\n" : "precision mediump float;\n") +
           text.substr(at);
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const char* text, GpuProgramParameters& params, ChannelAssigns& channels,
                                       const char* shaderName)
{
    m_ImplType = 6;
    if (text == nullptr || *text == '\0')
        return;
    m_NotSupported = 1;
    std::string rest = text, sections[5];
    const char* names[5] = {"VERTEX", "FRAGMENT", "GEOMETRY", "HULL", "DOMAIN"};
    for (int i : {kVertex, kFragment, kGeometry, kDomain, kHull})
    {
        std::string remaining;
        ExtractDefineBlock(sections[i], names[i], rest, &remaining);
        rest = remaining;
    }
    m_StageTexts[kVertex] = Trim(rest + sections[kVertex]);
    m_StageTexts[kFragment] = Trim(rest + sections[kFragment]);
    for (int i : {kGeometry, kHull, kDomain})
        m_StageTexts[i] = Trim(sections[i].size() >= 3 ? rest + sections[i] : sections[i]);
    if (!Build(params, channels))
    {
        char message[512];
        std::snprintf(message, sizeof(message), "Note: Creation of internal variant of shader '%s' failed.\n",
                      shaderName != nullptr && *shaderName ? shaderName : "<unknown>");
        LogPrintf("%s", message);
        return;
    }
    UseProgramGLES(m_Program, m_HasStage[kHull] || m_HasStage[kDomain], m_PatchVertices);
    FillParametersFromProgram(m_Program, params, true);
    GfxDevice* device = GetCurrentGfxDeviceGLES();
    if (device != nullptr)
        for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
            device->RegisterConstantBuffer(buffer.nameID, buffer.size);
    params.MakeReady();
    if (int(params.GetTextureParams().size()) > GetGraphicsCapsGLES().maxTextureUnits)
    {
        char message[512];
        std::snprintf(message, sizeof(message),
                      "Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                      shaderName != nullptr && *shaderName ? shaderName : "<unknown>");
        LogPrintf("%s", message);
        return;
    }
    m_NotSupported = 0;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    if (GetCurrentApiLayerGLES() == nullptr)
        return;
    for (uint32_t& shader : m_Shaders)
        if (shader != 0 && shader != 0xFFFFFFFFu)
            Api().DeleteShader(shader);
    if (m_Program != 0 && m_Program != 0xFFFFFFFFu)
        Api().DeleteProgram(m_Program);
}

bool GlslGpuProgramGLES::HasStage(int stage) const
{
    return stage >= 0 && stage < 5 && m_HasStage[stage];
}

bool GlslGpuProgramGLES::BindVertexInputs(uint32_t program, ChannelAssigns& channels)
{
    ApiLayerGLES& api = Api();
    const int limit = GetGraphicsCapsGLES().maxVertexAttributes;
    const std::string& vertex = m_StageTexts[kVertex];
    for (const VertexInput& input : kInputs)
    {
        for (const char* name : {input.glesName, input.inName})
        {
            if (!Contains(vertex, name) || input.location < 0)
                continue;
            if (input.location >= limit)
            {
                ErrorString("Shader uses too many vertex attributes for this platform");
                return false;
            }
            api.gl.BindAttribLocation(program, GLuint(input.location), name);
            std::string upper = input.semantic;
            for (char& c : upper)
                c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            const ShaderChannel channel = GetShaderChannelFromName(upper.c_str());
            if (channel != kShaderChannelNone)
                channels.Bind(channel, input.component);
        }
    }
    if (CountOccurrences(vertex, "INTERNALTESSPOS") >= 2)
    {
        api.gl.BindAttribLocation(program, 0,
                                  Contains(vertex, "in_INTERNALTESSPOS0") ? "in_INTERNALTESSPOS0"
                                                                          : "_glesInternalTessPos");
        channels.Bind(kShaderChannelVertex, 0);
    }
    if (CountOccurrences(vertex, "TANGENT") >= 2)
    {
        for (int component = 6; component <= 26; ++component)
        {
            if (channels.GetSourceForTarget(component) != ChannelAssigns::kUnbound)
                continue;
            const int location = component - 1;
            if (location >= limit)
            {
                ErrorString("Shader uses too many vertex attributes for this platform");
                return false;
            }
            channels.Bind(kShaderChannelTangent, component);
            api.gl.BindAttribLocation(program, GLuint(location),
                                      Contains(vertex, "in_TANGENT0") ? "in_TANGENT0" : "_glesTANGENT");
            break;
        }
    }
    return true;
}

bool GlslGpuProgramGLES::Build(GpuProgramParameters&, ChannelAssigns& channels)
{
    ApiLayerGLES& api = Api();
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (caps.level == 1)
    {
        m_StageTexts[kFragment] = AddPrecisionLineGLES(m_StageTexts[kFragment], caps.hasHighPrecisionFragment);
        for (int i : {kGeometry, kHull, kDomain})
            if (!m_StageTexts[i].empty() && !(Contains(m_StageTexts[i], "precision highp float") &&
                                              Contains(m_StageTexts[i], "precision mediump float")))
                m_StageTexts[i] = AddPrecisionLineGLES(m_StageTexts[i], caps.hasHighPrecisionFragment);
    }
    for (int i = 0; i < 5; ++i)
        m_HasStage[i] = !m_StageTexts[i].empty();
    const ProgramBinaryCacheKey key = MakeProgramBinaryCacheKey(m_StageTexts, 5);
    if (IsProgramBinaryCacheEnabled())
    {
        uint32_t program = api.gl.CreateProgram();
        ChannelAssigns cached = channels;
        if (BindVertexInputs(program, cached) && LoadProgramBinary(program, key))
        {
            channels = cached;
            m_Program = program;
            m_LoadedFromCache = true;
        }
        else
            api.DeleteProgram(program);
    }
    if (m_Program == 0)
    {
        if (caps.maxVertexTextureUnits == 0 &&
            (Contains(m_StageTexts[kVertex], "texture2D") || Contains(m_StageTexts[kVertex], "tex2D")))
        {
            LogPrintf("GLES20: vprog textures are used, but not supported.\n");
            return false;
        }
        for (int i = 0; i < 5; ++i)
        {
            if (!m_HasStage[i])
                continue;
            m_Shaders[i] = api.CompileShader(kGLStageOf[i], m_StageTexts[i].c_str());
            if (!CheckShaderCompiled(api, m_Shaders[i]))
                return false;
        }
        uint32_t program = api.gl.CreateProgram();
        for (int i : {kVertex, kHull, kDomain, kGeometry, kFragment})
            if (m_HasStage[i])
                api.gl.AttachShader(program, m_Shaders[i]);
        if (!BindVertexInputs(program, channels))
        {
            api.DeleteProgram(program);
            return false;
        }
        api.gl.LinkProgram(program);
        if (!CheckProgramLinked(api, program))
            return false;
        m_Program = program;
        StoreProgramBinary(m_Program, key);
    }
    if (m_HasStage[kHull])
        api.gl.GetProgramiv(m_Program, GL_TESS_CONTROL_OUTPUT_VERTICES, &m_PatchVertices);
    if (m_HasStage[kGeometry])
        api.gl.GetProgramiv(m_Program, GL_GEOMETRY_INPUT_TYPE, &m_GeometryInputType);
    return true;
}

void UseProgramGLES(uint32_t program, bool usesTessellation, int patchVertices)
{
    ApiLayerGLES& api = Api();
    const bool changed = api.GetCurrentProgram() != program || !api.IsCacheValid();
    api.UseProgram(program, usesTessellation);
    if (usesTessellation && patchVertices > 0)
        api.SetPatchVertices(patchVertices);
    if (changed)
        if (GfxDeviceGLES* device = GetCurrentGfxDeviceGLES())
            device->InvalidateBuiltinMatrices();
}

void SetVectorUniformGLES(UniformCacheGLES& cache, int location, const float* values, int dimension, int kind)
{
    if (location < 0 || dimension < 1 || dimension > 4 || !cache.Update(location, values, dimension))
        return;
    const GLFunctionsGLES& gl = Api().gl;
    if (kind == kGlslFloat)
    {
        switch (dimension)
        {
        case 1: gl.Uniform1fv(location, 1, values); break;
        case 2: gl.Uniform2fv(location, 1, values); break;
        case 3: gl.Uniform3fv(location, 1, values); break;
        default: gl.Uniform4fv(location, 1, values); break;
        }
        return;
    }
    GLint ints[4];
    for (int i = 0; i < dimension; ++i)
        ints[i] = GLint(values[i]);
    switch (dimension)
    {
    case 1: gl.Uniform1iv(location, 1, ints); break;
    case 2: gl.Uniform2iv(location, 1, ints); break;
    case 3: gl.Uniform3iv(location, 1, ints); break;
    default: gl.Uniform4iv(location, 1, ints); break;
    }
}

void ApplyGLSLParameters(UniformCacheGLES& cache, const GpuProgramParameters& params, const GfxDevice& device,
                         const uint8_t* values)
{
    const GLFunctionsGLES& gl = Api().gl;
    const BuiltinShaderParamValues& builtins = device.GetBuiltinParamValues();
    const uint8_t* at = values;
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
    {
        if (p.isMatrix || p.arraySize > 1)
        {
            const float* data = nullptr;
            if (at != nullptr)
            {
                data = reinterpret_cast<const float*>(at + 4);
                uint32_t words;
                std::memcpy(&words, at, 4);
                at += 4 + size_t(words) * 4;
            }
            else if ((uint32_t(p.nameID) & 0xC0000000u) == 0x80000000u)
                data = builtins.GetMatrixParam(p.nameID & 0xFFFF).GetPtr();
            if (data == nullptr)
                continue;
            if (p.rowCount == 3 && p.colCount == 3)
            {
                const float m3[9] = {data[0], data[1], data[2], data[4], data[5], data[6], data[8], data[9], data[10]};
                gl.UniformMatrix3fv(p.index, 1, GL_FALSE, m3);
            }
            else
                gl.UniformMatrix4fv(p.index, 1, GL_FALSE, data);
            continue;
        }
        const float* vector = nullptr;
        if (at != nullptr)
        {
            vector = reinterpret_cast<const float*>(at);
            at += 16;
        }
        else if ((uint32_t(p.nameID) & 0xC0000000u) == 0x40000000u)
            vector = builtins.GetVectorParam(p.nameID & 0xFFFF).GetPtr();
        if (vector != nullptr)
            SetVectorUniformGLES(cache, p.index, vector, p.colCount, p.dataType);
    }
}

void GlslGpuProgramGLES::ApplyGpuProgram(const GpuProgramParameters& params, const uint8_t* values)
{
    if (m_Program == 0 || m_Program == 0xFFFFFFFFu)
        return;
    UseProgramGLES(m_Program, m_HasStage[kHull] || m_HasStage[kDomain], m_PatchVertices);
    GfxDeviceGLES* device = GetCurrentGfxDeviceGLES();
    if (device == nullptr)
        return;
    ApplyGLSLParameters(m_UniformCache, params, *device, values);
    if (values == nullptr)
        return;
    // Textures follow the value parameters in the packed buffer.
    const uint8_t* at = values;
    for (const GpuProgramParameters::ValueParameter& p : params.GetValueParams())
    {
        if (p.isMatrix || p.arraySize > 1)
        {
            uint32_t words;
            std::memcpy(&words, at, 4);
            at += 4 + size_t(words) * 4;
        }
        else
            at += 16;
    }
    for (const GpuProgramParameters::TextureParameter& t : params.GetTextureParams())
    {
        GfxTextureBinding binding;
        std::memcpy(&binding, at, sizeof(binding));
        at += sizeof(binding);
        device->SetTexture(kShaderFragment, t.index, t.index, binding.textureID,
                           TextureDimension(binding.dimension & 0xF), binding.mipBias);
    }
    // Then one compute-buffer handle per buffer parameter, bound as storage at its binding.
    for (const GpuProgramParameters::BufferParameter& b : params.GetBufferParams())
    {
        uint32_t handle;
        std::memcpy(&handle, at, sizeof(handle));
        at += sizeof(handle);
        if (handle != 0)
            device->GetCompute().BindStorageBuffer(ComputeBufferID(handle), b.index, b.value, false, true, false);
    }
}

void GlslGpuProgramGLES::ApplyPropertyBlock(const GpuProgramParameters& params, GfxDevice& device,
                                            const ShaderPropertyDescriptor* descriptors, uint32_t descriptorCount,
                                            const float* values, uint32_t valueCount)
{
    if (m_Program == 0 || m_Program == 0xFFFFFFFFu || descriptors == nullptr)
        return;
    UseProgramGLES(m_Program, m_HasStage[kHull] || m_HasStage[kDomain], m_PatchVertices);
    const GLFunctionsGLES& gl = Api().gl;
    // Last to first, so the first entry of a repeated name is written last and holds.
    for (uint32_t i = descriptorCount; i-- > 0;)
    {
        const ShaderPropertyDescriptor& d = descriptors[i];
        const uint64_t count = uint64_t(d.rows) * d.columns * uint64_t(d.arraySize > 0 ? d.arraySize : 0);
        if (d.offset < 0 || count == 0 || values == nullptr || uint64_t(d.offset) + count > valueCount)
            continue;
        const float* value = values + d.offset;
        if (d.textureDimension != 0)
        {
            const GpuProgramParameters::TextureParameter* t = params.FindTextureParam(d.name, d.textureDimension);
            if (t != nullptr)
                device.SetTexture(kShaderFragment, t->index, t->index, PropertyValueAsTextureID(*value),
                                  TextureDimension(d.textureDimension), 0.0f);
            continue;
        }
        const GpuProgramParameters::ValueParameter* p = params.FindValueParam(d.name, nullptr);
        if (p == nullptr)
            continue;
        if (p->isMatrix)
        {
            if (count < 16)
                continue;
            if (p->rowCount == 3 && p->colCount == 3)
            {
                const float m3[9] = {value[0], value[1], value[2], value[4], value[5], value[6], value[8], value[9],
                                     value[10]};
                gl.UniformMatrix3fv(p->index, 1, GL_FALSE, m3);
            }
            else
                gl.UniformMatrix4fv(p->index, 1, GL_FALSE, value);
            continue;
        }
        if (p->arraySize > 1)
            continue;
        // A shorter property fills the vector's first components; the rest read as zero.
        float vector[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        std::memcpy(vector, value, size_t(count < 4 ? count : 4) * sizeof(float));
        SetVectorUniformGLES(m_UniformCache, p->index, vector, p->colCount, p->dataType);
    }
}
