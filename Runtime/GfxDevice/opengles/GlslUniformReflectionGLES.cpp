#include "Runtime/GfxDevice/opengles/GlslUniformReflectionGLES.h"
#include <cstdio>
#include <cstring>
#include <string>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
struct Alias
{
    const char* glsl;
    const char* engine;
};

const Alias kAliases[] = {
    {"gl_ProjectionMatrix", "glstate_matrix_projection"},
    {"gl_NormalMatrix", "_glesNormalMatrix"},
    {"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
    {"gl_ModelViewMatrixTranspose", "glstate_matrix_transpose_modelview0"},
    {"gl_ModelViewMatrixInverseTranspose", "glstate_matrix_invtrans_modelview0"},
    {"gl_ModelViewMatrix", "glstate_matrix_modelview0"},
    {"_glesLightSource[0].diffuse", "orvex_LightColor0"},
    {"_glesLightSource[1].diffuse", "orvex_LightColor1"},
    {"_glesLightSource[2].diffuse", "orvex_LightColor2"},
    {"_glesLightSource[3].diffuse", "orvex_LightColor3"},
    {"_glesLightSource[0].position", "orvex_LightPosition0"},
    {"_glesLightSource[1].position", "orvex_LightPosition1"},
    {"_glesLightSource[2].position", "orvex_LightPosition2"},
    {"_glesLightSource[3].position", "orvex_LightPosition3"},
    {"_glesLightSource[0].spotDirection", "orvex_SpotDirection0"},
    {"_glesLightSource[1].spotDirection", "orvex_SpotDirection1"},
    {"_glesLightSource[2].spotDirection", "orvex_SpotDirection2"},
    {"_glesLightSource[3].spotDirection", "orvex_SpotDirection3"},
    {"_glesLightSource[0].atten", "orvex_LightAtten0"},
    {"_glesLightSource[1].atten", "orvex_LightAtten1"},
    {"_glesLightSource[2].atten", "orvex_LightAtten2"},
    {"_glesLightSource[3].atten", "orvex_LightAtten3"},
    {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
};

enum ValueKind
{
    kKindFloat = 0,
    kKindInt = 1,
    kKindBool = 2,
    kKindUInt = 3,
};

bool VectorOf(GLenum type, int& kind, int& dimension)
{
    switch (type)
    {
    case GL_FLOAT: kind = kKindFloat; dimension = 1; return true;
    case GL_FLOAT_VEC2: kind = kKindFloat; dimension = 2; return true;
    case GL_FLOAT_VEC3: kind = kKindFloat; dimension = 3; return true;
    case GL_FLOAT_VEC4: kind = kKindFloat; dimension = 4; return true;
    case GL_INT: kind = kKindInt; dimension = 1; return true;
    case GL_INT_VEC2: kind = kKindInt; dimension = 2; return true;
    case GL_INT_VEC3: kind = kKindInt; dimension = 3; return true;
    case GL_INT_VEC4: kind = kKindInt; dimension = 4; return true;
    case GL_BOOL: kind = kKindBool; dimension = 1; return true;
    case GL_BOOL_VEC2: kind = kKindBool; dimension = 2; return true;
    case GL_BOOL_VEC3: kind = kKindBool; dimension = 3; return true;
    case GL_BOOL_VEC4: kind = kKindBool; dimension = 4; return true;
    case GL_UNSIGNED_INT: kind = kKindUInt; dimension = 1; return true;
    case GL_UNSIGNED_INT_VEC2: kind = kKindUInt; dimension = 2; return true;
    case GL_UNSIGNED_INT_VEC3: kind = kKindUInt; dimension = 3; return true;
    case GL_UNSIGNED_INT_VEC4: kind = kKindUInt; dimension = 4; return true;
    default: return false;
    }
}

int SamplerDimension(GLenum type)
{
    switch (type)
    {
    case GL_SAMPLER_2D: case GL_SAMPLER_2D_SHADOW: return 2;
    case GL_SAMPLER_3D: return 3;
    case GL_SAMPLER_CUBE: case GL_SAMPLER_CUBE_SHADOW: return 4;
    default: return 0;
    }
}

bool IsImageType(GLenum type)
{
    switch (type)
    {
    case GL_IMAGE_2D: case GL_IMAGE_3D: case GL_IMAGE_CUBE: case GL_IMAGE_2D_ARRAY:
    case GL_INT_IMAGE_2D: case GL_INT_IMAGE_3D: case GL_INT_IMAGE_CUBE: case GL_INT_IMAGE_2D_ARRAY:
    case GL_UNSIGNED_INT_IMAGE_2D: case GL_UNSIGNED_INT_IMAGE_3D: case GL_UNSIGNED_INT_IMAGE_CUBE:
    case GL_UNSIGNED_INT_IMAGE_2D_ARRAY:
        return true;
    default:
        return false;
    }
}

// One property of a program resource; fallback when GL has none to give.
GLint ResourceProperty(const GLFunctionsGLES& gl, uint32_t program, GLenum interface, GLuint index, GLenum property,
                       GLint fallback)
{
    GLint value = fallback;
    gl.GetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}

GLint ActiveResources(const GLFunctionsGLES& gl, uint32_t program, GLenum interface)
{
    GLint count = 0;
    gl.GetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    return count;
}

bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}
} // namespace

const char* TranslateUniformName(const char* name)
{
    for (const Alias& alias : kAliases)
        if (std::strcmp(alias.glsl, name) == 0)
            return alias.engine;
    if (std::strncmp(name, "hlslcc_zcmp", 11) == 0)
        return name + 11;
    return nullptr;
}

void FillParametersFromProgram(uint32_t program, GpuProgramParameters& params, bool bindSamplers,
                               GlslProgramResourcesGLES* resources)
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    const GLFunctionsGLES& gl = api.gl;
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const bool compute = caps.hasCompute && gl.GetProgramInterfaceiv != nullptr;
    char name[1025];
    GlslProgramResourcesGLES local;
    GlslProgramResourcesGLES& found = resources != nullptr ? *resources : local;
    found.counterBindings.clear();
    found.images.clear();
    // Atomic counters by name with the suffix "_counter" taken off, for their storage blocks.
    struct NamedCounter
    {
        int32_t nameID;
        int32_t binding;
    };
    std::vector<NamedCounter> counters;

    if (caps.hasUniformBuffers)
    {
        GLint blocks = 0;
        gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
        for (GLint i = 0; i < blocks; ++i)
        {
            GLsizei length = 0;
            gl.GetActiveUniformBlockName(program, GLuint(i), sizeof(name) - 1, &length, name);
            name[length] = '\0';
            GLint size = 0;
            gl.GetActiveUniformBlockiv(program, GLuint(i), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
            params.AddConstantBuffer(PropertyNameToIndex(name), size);
            gl.UniformBlockBinding(program, GLuint(i), GLuint(i));
        }
    }

    if (compute)
    {
        const GLint buffers = ActiveResources(gl, program, GL_ATOMIC_COUNTER_BUFFER);
        for (GLint i = 0; i < buffers; ++i)
            found.counterBindings.push_back(
                ResourceProperty(gl, program, GL_ATOMIC_COUNTER_BUFFER, GLuint(i), GL_BUFFER_BINDING, -1));
    }
    const GLint bufferVariables = compute ? ActiveResources(gl, program, GL_BUFFER_VARIABLE) : 0;

    GLint uniforms = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    bool reportedLargeArray = false;
    for (GLint u = 0; u < uniforms; ++u)
    {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(program, GLuint(u), sizeof(name) - 1, &length, &size, &type, name);
        name[length] = '\0';
        if (std::strcmp(name, "_orvex_FogParams") == 0 || std::strcmp(name, "_orvex_FogColor") == 0 ||
            std::strncmp(name, "gl_", 3) == 0)
            continue;
        const char* translated = TranslateUniformName(name);
        std::string paramName = translated != nullptr ? translated : name;

        GLint location = gl.GetUniformLocation(program, name);
        int block = -1;
        if (location == -1 && caps.hasUniformBuffers)
        {
            const GLuint index = GLuint(u);
            GLint blockIndex = -1, offset = 0;
            gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &blockIndex);
            gl.GetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
            if (blockIndex < 0 && GLint(index) < bufferVariables)
                blockIndex = ResourceProperty(gl, program, GL_BUFFER_VARIABLE, index, GL_BLOCK_INDEX, -1);
            block = blockIndex;
            location = offset;
        }
        const bool endsWithZero = EndsWith(paramName, "[0]");
        const bool isArray = size > 1 || endsWithZero;
        if (size >= 100)
        {
            if (!reportedLargeArray)
                ErrorString("GLSL: array sizes larger than 99 not supported");
            reportedLargeArray = true;
            size = 99;
        }
        std::string baseName = paramName;
        std::string glBase = name;
        if (endsWithZero)
        {
            baseName.resize(baseName.size() - 3);
            glBase.resize(glBase.size() - 3);
        }
        auto elementLocation = [&](int i) {
            if (block >= 0)
                return location + 16 * i;
            char element[1100];
            std::snprintf(element, sizeof(element), "%s[%d]", glBase.c_str(), i);
            return int(gl.GetUniformLocation(program, element));
        };
        int kind = 0, dimension = 0;
        if (VectorOf(type, kind, dimension))
        {
            if (!isArray)
            {
                params.AddVectorParam(location, kind, dimension, PropertyNameToIndex(paramName.c_str()), block,
                                      nullptr);
                continue;
            }
            GLint baseLocation = block >= 0 ? location : gl.GetUniformLocation(program, glBase.c_str());
            if (baseLocation == -1)
                baseLocation = location;
            params.AddVectorParam(baseLocation, kind, dimension, PropertyNameToIndex(baseName.c_str()), block,
                                  nullptr);
            for (int i = 0; i < size; ++i)
            {
                const std::string element = baseName + std::to_string(i);
                params.AddVectorParam(elementLocation(i), kind, dimension, PropertyNameToIndex(element.c_str()),
                                      block, nullptr);
            }
            continue;
        }
        if (type == GL_FLOAT_MAT3 || type == GL_FLOAT_MAT4)
        {
            const int rows = type == GL_FLOAT_MAT3 ? 3 : 4;
            if (!isArray)
                params.AddMatrixParam(location, kKindFloat, PropertyNameToIndex(paramName.c_str()), rows, rows, block,
                                      nullptr);
            else
                for (int i = 0; i < size; ++i)
                {
                    const std::string element = baseName + std::to_string(i);
                    params.AddMatrixParam(elementLocation(i), kKindFloat, PropertyNameToIndex(element.c_str()), rows,
                                          rows, block, nullptr);
                }
            continue;
        }
        if (const int samplerDimension = SamplerDimension(type); samplerDimension != 0)
        {
            if (!bindSamplers)
                continue;
            const int unit = int(params.GetTextureParams().size());
            gl.Uniform1i(location, unit);
            params.AddTextureParam(unit, -1, PropertyNameToIndex(paramName.c_str()), samplerDimension, nullptr);
            continue;
        }
        if (IsImageType(type))
        {
            GLint binding = 0;
            gl.GetUniformiv(program, location, &binding);
            found.images.push_back(GlslProgramResourcesGLES::Image{PropertyNameToIndex(paramName.c_str()), binding});
            continue;
        }
        if (type == GL_UNSIGNED_INT_ATOMIC_COUNTER && compute)
        {
            // The counter's own buffer: the uniform's block index does not point into the
            // counter-buffer list.
            const GLint buffer =
                ResourceProperty(gl, program, GL_UNIFORM, GLuint(u), GL_ATOMIC_COUNTER_BUFFER_INDEX, -1);
            std::string counterName = paramName;
            if (counterName.size() >= 9 && EndsWith(counterName, "_counter"))
                counterName.resize(counterName.size() - 8);
            const int32_t binding = buffer >= 0 && size_t(buffer) < found.counterBindings.size()
                                        ? found.counterBindings[size_t(buffer)]
                                        : -1;
            counters.push_back(NamedCounter{PropertyNameToIndex(counterName.c_str()), binding});
        }
    }

    if (compute)
    {
        const GLint storageBlocks = ActiveResources(gl, program, GL_SHADER_STORAGE_BLOCK);
        for (GLint i = 0; i < storageBlocks; ++i)
        {
            GLsizei length = 0;
            gl.GetProgramResourceName(program, GL_SHADER_STORAGE_BLOCK, GLuint(i), sizeof(name) - 1, &length, name);
            name[length] = '\0';
            const GLint binding = ResourceProperty(gl, program, GL_SHADER_STORAGE_BLOCK, GLuint(i), GL_BUFFER_BINDING, 0);
            const int32_t nameID = PropertyNameToIndex(name);
            int32_t counterBinding = -1;
            for (const NamedCounter& counter : counters)
                if (counter.nameID == nameID)
                {
                    counterBinding = counter.binding;
                    break;
                }
            params.AddBufferParam(binding, nameID, nullptr, counterBinding);
        }
    }
}
