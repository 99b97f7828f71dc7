#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include <cstdio>
#include <vector>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"

bool CheckShaderCompiled(ApiLayerGLES& api, uint32_t& shader)
{
    const GLFunctionsGLES& gl = api.gl;
    GLint status = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 1)
        return true;
    GLint logLength = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        std::vector<char> log(size_t(logLength) + 1, '\0');
        gl.GetShaderInfoLog(shader, logLength, nullptr, log.data());
        GLint sourceLength = 0;
        gl.GetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &sourceLength);
        if (sourceLength > 0)
        {
            std::vector<char> source(size_t(sourceLength) + 1, '\0');
            gl.GetShaderSource(shader, sourceLength, nullptr, source.data());
            GLint type = 0;
            gl.GetShaderiv(shader, GL_SHADER_TYPE, &type);
            const EnumTableGLES& enums = api.GetEnums();
            const char* stageName = "";
            for (int stage = 0; stage < kGLShaderStageCount; ++stage)
                if (enums.shaderStage[stage] == uint32_t(type))
                    stageName = enums.shaderStageName[stage];
            LogPrintf("-------- Shader compilation failed\n");
            LogTextLines(source.data());
            LogPrintf("-------- failed compiling:\n");
            LogPrintf("%s\n", stageName);
        }
        LogPrintf("-------- GLSL error:\n\n");
        LogTextLines(log.data());
    }
    else
        ErrorString("GLSL compilation failed, no infolog provided");
    if (shader != 0 && shader != kNoHandleGLES)
        gl.DeleteShader(shader);
    shader = kNoHandleGLES;
    return false;
}

bool CheckProgramLinked(ApiLayerGLES& api, uint32_t& program)
{
    const GLFunctionsGLES& gl = api.gl;
    GLint status = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &status);
    if (status == 1)
        return true;
    GLint logLength = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0)
    {
        std::vector<char> log(size_t(logLength) + 1, '\0');
        gl.GetProgramInfoLog(program, logLength, nullptr, log.data());
        std::vector<char> message(log.size() + 64);
        std::snprintf(message.data(), message.size(), "-------- GLSL link error: %s\n\n", log.data());
        ErrorString(message.data());
    }
    else
        ErrorString("-------- GLSL link failed, no info log provided.");
    if (program != 0 && program != kNoHandleGLES)
        api.DeleteProgram(program);
    program = kNoHandleGLES;
    return false;
}

bool CheckFramebufferComplete(ApiLayerGLES& api, uint32_t framebuffer)
{
    const GLenum target = api.GetEnums().drawFramebuffer;
    const GLuint previous = api.GetFramebufferBinding(false);
    api.BindFramebuffer(false, framebuffer);
    const GLenum status = api.gl.CheckFramebufferStatus(target);
    api.BindFramebuffer(false, previous);
    return status == GL_FRAMEBUFFER_COMPLETE;
}
