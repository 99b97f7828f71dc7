#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"
#include "Runtime/GfxDevice/opengles/EnumTableGLES.h"
#include "Runtime/GfxDevice/opengles/GLDiagnosticsGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
ApiLayerGLES* gCurrentApi = nullptr;
} // namespace

ApiLayerGLES* GetCurrentApiLayerGLES()
{
    return gCurrentApi;
}

void SetCurrentApiLayerGLES(ApiLayerGLES* api)
{
    gCurrentApi = api;
}

ApiLayerGLES::ApiLayerGLES() : m_Enums(&GetEnumTableGLES())
{
}

ApiLayerGLES::~ApiLayerGLES()
{
    std::free(m_ExtensionsString);
    if (gCurrentApi == this)
        gCurrentApi = nullptr;
}

void ApiLayerGLES::Init(int level, int requested)
{
    SetCurrentApiLayerGLES(this);
    m_Level = ResolveLevelGLES(level, requested);
    m_RequestedLevel = requested;
    LoadGLFunctions(gl, m_Level, HasGLExtension);
    if (m_Level == 1 || gl.GetIntegerv == nullptr)
        m_Version = 20;
    else
    {
        GLint major = 0, minor = 0;
        gl.GetIntegerv(GL_MAJOR_VERSION, &major);
        gl.GetIntegerv(GL_MINOR_VERSION, &minor);
        m_Version = major * 10 + minor;
    }
    InitGraphicsCapsGLES(*this, m_Level);
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    m_BufferTarget = caps.hasCopyBuffer ? kGLCopyWriteBuffer : kGLArrayBuffer;
    m_Enums = &InitEnumTableGLES(m_Level, caps.hasSeparateReadDrawFramebuffers, caps.has3DTexture, caps.hasDebugKHR);
    InitTextureFormatCapsGLES(*this);
}

void ApiLayerGLES::ResetStateToDefaults(uint32_t vertexArray)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    m_CacheValid = false;
    m_EnabledMask = 0;
    Disable(kGLDepthTest);
    Disable(kGLBlend);
    Disable(kGLStencilTest);
    if (caps.hasAlphaTestQCOM)
        Disable(kGLAlphaTestQCOM);
    Disable(kGLPolygonOffsetFill);
    Disable(kGLScissorTest);
    Enable(kGLDither);
    if (!IsESLevel())
    {
        Enable(kGLMultisample);
        Enable(kGLTextureCubeMapSeamless);
    }
    gl.DepthFunc(GL_NEVER);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.BlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
    gl.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    for (GLenum face : {GL_FRONT, GL_BACK})
    {
        gl.StencilFuncSeparate(face, GL_ALWAYS, 0, 255);
        gl.StencilOpSeparate(face, GL_KEEP, GL_KEEP, GL_KEEP);
    }
    gl.StencilMask(255);
    m_StencilApplied = false;
    m_CullMode = -1;
    SetCullMode(kCullBack);
    gl.FrontFace(GL_CW);
    m_PolygonMode = -1;
    const int units = caps.maxTextureUnits < kGLMaxTextureUnitsCached ? caps.maxTextureUnits : kGLMaxTextureUnitsCached;
    std::memset(m_Samplers, 0, sizeof(m_Samplers));
    if (caps.hasSamplerObjects)
        for (int unit = 0; unit < units; ++unit)
            gl.BindSampler(unit, 0);
    std::memset(m_Buffers, 0, sizeof(m_Buffers));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (caps.hasDrawIndirect)
        gl.BindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    if (caps.hasCopyBuffer)
    {
        gl.BindBuffer(GL_COPY_READ_BUFFER, 0);
        gl.BindBuffer(GL_COPY_WRITE_BUFFER, 0);
    }
    std::memset(m_UniformBuffers, 0, sizeof(m_UniformBuffers));
    std::memset(m_TransformFeedbackBuffers, 0, sizeof(m_TransformFeedbackBuffers));
    std::memset(m_StorageBuffers, 0, sizeof(m_StorageBuffers));
    std::memset(m_AtomicBuffers, 0, sizeof(m_AtomicBuffers));
    if (caps.hasUniformBuffers)
        for (int i = 0; i < caps.maxUniformBufferBindings && i < kGLMaxUniformBufferBindings; ++i)
            gl.BindBufferBase(GL_UNIFORM_BUFFER, i, 0);
    if (caps.hasTransformFeedback)
        for (int i = 0; i < caps.maxTransformFeedbackBuffers && i < kGLMaxTransformFeedbackBindings; ++i)
            gl.BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, i, 0);
    if (caps.hasCompute)
    {
        for (int i = 0; i < caps.maxStorageBufferBindings && i < kGLMaxStorageBindings; ++i)
            gl.BindBufferBase(GL_SHADER_STORAGE_BUFFER, i, 0);
        for (int i = 0; i < caps.maxAtomicCounterBufferBindings && i < kGLMaxAtomicBindings; ++i)
            gl.BindBufferBase(GL_ATOMIC_COUNTER_BUFFER, i, 0);
        gl.BindBuffer(GL_DISPATCH_INDIRECT_BUFFER, 0);
    }
    m_PatchVertices = -1;
    m_Program = 0;
    m_ProgramHasTessellation = false;
    gl.UseProgram(0);
    for (int unit = units - 1; unit >= 0; --unit)
    {
        m_Textures[unit] = 0;
        m_TextureTargets[unit] = 2;
        gl.ActiveTexture(GL_TEXTURE0 + unit);
        gl.BindTexture(GL_TEXTURE_2D, 0);
    }
    m_ActiveUnit = 0;
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.BindFramebuffer(m_Enums->drawFramebuffer, 0);
    gl.BindFramebuffer(m_Enums->readFramebuffer, 0);
    m_DrawFramebuffer = m_ReadFramebuffer = 0;
    m_VertexArray = vertexArray;
    if (caps.hasVertexArrayObject)
        gl.BindVertexArray(vertexArray);
    for (int i = 0; i < caps.maxVertexAttributes; ++i)
        gl.DisableVertexAttribArray(i);
    m_AttribMask = 0;
    std::memset(m_Attributes, 0, sizeof(m_Attributes));
    m_Viewport = RectInt{-1, -1, -1, -1};
    m_Scissor = RectInt{-1, -1, -1, -1};
    m_CacheValid = true;
}

void ApiLayerGLES::Enable(GLCapabilityIndex cap)
{
    const uint64_t bit = uint64_t(1) << cap;
    if (m_CacheValid && (m_EnabledMask & bit) != 0)
        return;
    gl.Enable(m_Enums->capability[cap]);
    m_EnabledMask |= bit;
}

void ApiLayerGLES::Disable(GLCapabilityIndex cap)
{
    const uint64_t bit = uint64_t(1) << cap;
    if (m_CacheValid && (m_EnabledMask & bit) == 0)
        return;
    gl.Disable(m_Enums->capability[cap]);
    m_EnabledMask &= ~bit;
}

void ApiLayerGLES::SetCullMode(CullMode mode)
{
    if (m_CacheValid && m_CullMode == mode)
        return;
    m_CullMode = mode;
    if (mode == kCullOff)
    {
        Disable(kGLCullFace);
        return;
    }
    gl.CullFace(mode == kCullFront ? GL_FRONT : GL_BACK);
    Enable(kGLCullFace);
}

void ApiLayerGLES::SetPolygonMode(bool wireframe)
{
    // Polygon modes exist only on desktop levels, which this program does not create.
    if (IsESLevel())
        return;
    m_PolygonMode = wireframe ? 1 : 0;
}

void ApiLayerGLES::SetStencil(const StencilStateGLES& s, int reference)
{
    uint8_t key[12];
    std::memcpy(key, &s.sourceState, sizeof(key));
    if (m_CacheValid && m_StencilApplied && reference == m_StencilRef && std::memcmp(key, m_StencilKey, 12) == 0)
        return;
    std::memcpy(m_StencilKey, key, 12);
    m_StencilRef = reference;
    m_StencilApplied = true;
    const GfxStencilState& d = s.sourceState;
    if (d.stencilEnable)
        Enable(kGLStencilTest);
    else
        Disable(kGLStencilTest);
    if (GetGraphicsCapsGLES().hasPackedDepthStencil)
    {
        gl.StencilFuncSeparate(GL_FRONT, s.funcFront, reference, d.readMask);
        gl.StencilOpSeparate(GL_FRONT, s.failFront, s.zFailFront, s.passFront);
        gl.StencilFuncSeparate(GL_BACK, s.funcBack, reference, d.readMask);
        gl.StencilOpSeparate(GL_BACK, s.failBack, s.zFailBack, s.passBack);
    }
    else
    {
        gl.StencilFunc(s.funcFront, reference, d.readMask);
        gl.StencilOp(s.failFront, s.zFailFront, s.passFront);
    }
    gl.StencilMask(d.writeMask);
}

void ApiLayerGLES::UseProgram(GLuint program, bool hasTessellation)
{
    if (m_CacheValid && program == m_Program)
        return;
    m_Program = program;
    m_ProgramHasTessellation = hasTessellation;
    gl.UseProgram(program);
}

void ApiLayerGLES::BindFramebuffer(bool read, GLuint name)
{
    const bool separate = m_Enums->drawFramebuffer != m_Enums->readFramebuffer;
    if (!separate)
    {
        if (m_CacheValid && m_DrawFramebuffer == name && m_ReadFramebuffer == name)
            return;
        gl.BindFramebuffer(GL_FRAMEBUFFER, name);
        m_DrawFramebuffer = m_ReadFramebuffer = name;
        return;
    }
    GLuint& cached = read ? m_ReadFramebuffer : m_DrawFramebuffer;
    if (m_CacheValid && cached == name)
        return;
    gl.BindFramebuffer(read ? m_Enums->readFramebuffer : m_Enums->drawFramebuffer, name);
    cached = name;
}

void ApiLayerGLES::ActiveTexture(int unit)
{
    if (m_CacheValid && m_ActiveUnit == unit)
        return;
    gl.ActiveTexture(GL_TEXTURE0 + unit);
    m_ActiveUnit = unit;
}

void ApiLayerGLES::BindTexture(int unit, GLuint texture, int targetIndex)
{
    ActiveTexture(unit);
    if (unit < kGLMaxTextureUnitsCached && m_CacheValid && m_Textures[unit] == texture)
        return;
    gl.BindTexture(m_Enums->TextureTarget(targetIndex), texture);
    if (unit < kGLMaxTextureUnitsCached)
    {
        m_Textures[unit] = texture;
        m_TextureTargets[unit] = targetIndex;
    }
}

void ApiLayerGLES::BindSampler(int unit, GLuint sampler)
{
    if (unit < kGLMaxTextureUnitsCached && m_CacheValid && m_Samplers[unit] == sampler)
        return;
    gl.BindSampler(unit, sampler);
    if (unit < kGLMaxTextureUnitsCached)
        m_Samplers[unit] = sampler;
}

void ApiLayerGLES::BindVertexArray(GLuint name)
{
    if (m_CacheValid && m_VertexArray == name)
        return;
    gl.BindVertexArray(name);
    m_VertexArray = name;
}

void ApiLayerGLES::SetPatchVertices(int count)
{
    if (m_CacheValid && m_PatchVertices == count)
        return;
    gl.PatchParameteri(GL_PATCH_VERTICES, count);
    m_PatchVertices = count;
}

void ApiLayerGLES::BindGenericBuffer(GLBufferTarget target, GLuint name)
{
    if (m_CacheValid && m_Buffers[target] == name)
        return;
    gl.BindBuffer(m_Enums->bufferTarget[target], name);
    m_Buffers[target] = name;
}

void ApiLayerGLES::BindElementArrayBuffer(GLuint name)
{
    BindGenericBuffer(kGLElementArrayBuffer, name);
}

void ApiLayerGLES::BindArrayBuffer(GLuint name)
{
    BindGenericBuffer(kGLArrayBuffer, name);
}

void ApiLayerGLES::BindDrawIndirectBuffer(GLuint name)
{
    BindGenericBuffer(kGLDrawIndirectBuffer, name);
}

#define ORVEX_INDEXED_BIND(Function, array, target, count)                                                    \
    void ApiLayerGLES::Function(int index, GLuint name)                                                        \
    {                                                                                                          \
        if (index >= 0 && index < count && m_CacheValid && array[index] == name)                               \
            return;                                                                                            \
        gl.BindBufferBase(target, index, name);                                                                \
        if (index >= 0 && index < count)                                                                       \
            array[index] = name;                                                                               \
    }
ORVEX_INDEXED_BIND(BindUniformBufferBase, m_UniformBuffers, GL_UNIFORM_BUFFER, kGLMaxUniformBufferBindings)
ORVEX_INDEXED_BIND(BindTransformFeedbackBufferBase, m_TransformFeedbackBuffers, GL_TRANSFORM_FEEDBACK_BUFFER,
                   kGLMaxTransformFeedbackBindings)
ORVEX_INDEXED_BIND(BindShaderStorageBufferBase, m_StorageBuffers, GL_SHADER_STORAGE_BUFFER, kGLMaxStorageBindings)
ORVEX_INDEXED_BIND(BindAtomicCounterBufferBase, m_AtomicBuffers, GL_ATOMIC_COUNTER_BUFFER, kGLMaxAtomicBindings)
#undef ORVEX_INDEXED_BIND

GLenum ApiLayerGLES::BindBufferForEdit(GLuint name)
{
    BindGenericBuffer(m_BufferTarget, name);
    return m_Enums->bufferTarget[m_BufferTarget];
}

void ApiLayerGLES::SetVertexAttribute(int index, GLuint buffer, int components, int format, VertexAttributeKind kind,
                                      int stride, uintptr_t offset)
{
    const uint32_t bit = 1u << index;
    if ((m_AttribMask & bit) == 0 || !m_CacheValid)
    {
        gl.EnableVertexAttribArray(index);
        m_AttribMask |= bit;
    }
    // The packed word does not tell every component count apart: keep the count beside it.
    const AttributeRecord record{offset, uint32_t(stride), buffer,
                                 PackVertexAttributeFormat(kind, components, format) | (uint32_t(components) << 8)};
    if (index < kGLMaxAttributesCached)
    {
        if (m_CacheValid && m_Attributes[index] == record)
            return;
        m_Attributes[index] = record;
    }
    BindArrayBuffer(buffer);
    const GLenum type = m_Enums->vertexFormat[format];
    if (kind == kVertexAttribInteger)
        gl.VertexAttribIPointer(index, components, type, stride, reinterpret_cast<const void*>(offset));
    else
        gl.VertexAttribPointer(index, components, type, kind == kVertexAttribNormalized ? GL_TRUE : GL_FALSE, stride,
                               reinterpret_cast<const void*>(offset));
}

void ApiLayerGLES::DisableVertexAttribute(int index)
{
    const uint32_t bit = 1u << index;
    if ((m_AttribMask & bit) == 0 && m_CacheValid)
        return;
    m_AttribMask &= ~bit;
    gl.DisableVertexAttribArray(index);
}

void ApiLayerGLES::SetViewport(const RectInt& rect)
{
    if (m_CacheValid && m_Viewport == rect)
        return;
    gl.Viewport(rect.x, rect.y, rect.width, rect.height);
    m_Viewport = rect;
}

void ApiLayerGLES::SetScissor(const RectInt& rect)
{
    if (m_CacheValid && m_Scissor == rect)
        return;
    gl.Scissor(rect.x, rect.y, rect.width, rect.height);
    m_Scissor = rect;
}

GLuint ApiLayerGLES::CreateTexture()
{
    GLuint name = 0;
    gl.GenTextures(1, &name);
    return name;
}

void ApiLayerGLES::DeleteTexture(GLuint texture)
{
    if (texture == 0)
        return;
    const int previous = m_ActiveUnit;
    const int units = GetGraphicsCapsGLES().maxTextureUnits;
    for (int unit = 0; unit < units && unit < kGLMaxTextureUnitsCached; ++unit)
        if (m_Textures[unit] == texture)
            BindTexture(unit, 0, m_TextureTargets[unit]);
    if (previous >= 0)
        ActiveTexture(previous);
    gl.DeleteTextures(1, &texture);
}

void ApiLayerGLES::GenerateMipmap(GLuint texture, int targetIndex)
{
    const int unit = m_ActiveUnit < 0 ? 0 : m_ActiveUnit;
    const GLuint previous = GetBoundTexture(unit);
    const int previousTarget = unit < kGLMaxTextureUnitsCached ? m_TextureTargets[unit] : 2;
    BindTexture(unit, texture, targetIndex);
    gl.GenerateMipmap(m_Enums->TextureTarget(targetIndex));
    BindTexture(unit, previous, previousTarget == 0 ? 2 : previousTarget);
}

void ApiLayerGLES::SetTextureSampling(GLenum target, int filter, int wrap, int anisotropy, bool hasMips)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const GLint wrapMode = GLint(m_Enums->wrap[wrap == 0 ? 0 : 1]);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
    if (caps.has3DTexture)
        gl.TexParameteri(target, GL_TEXTURE_WRAP_R, wrapMode);
    if (target != GL_TEXTURE_2D_MULTISAMPLE)
    {
        filter = filter < 0 ? 0 : filter > 2 ? 2 : filter;
        if (!hasMips && filter == 2)
            filter = 1;
        gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GLint(m_Enums->magFilter[filter]));
        gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER,
                         GLint(hasMips ? m_Enums->minFilterMips[filter] : m_Enums->minFilterNoMips[filter]));
    }
    if (caps.maxAnisotropy > 1 && anisotropy >= 1)
        gl.TexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                         anisotropy < caps.maxAnisotropy ? anisotropy : caps.maxAnisotropy);
}

GLuint ApiLayerGLES::CreateSampler(int filter, int wrap)
{
    GLuint sampler = 0;
    gl.GenSamplers(1, &sampler);
    const GLint wrapMode = GLint(m_Enums->wrap[wrap == 0 ? 0 : 1]);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrapMode);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrapMode);
    gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_R, wrapMode);
    filter = filter > 1 ? 1 : filter < 0 ? 0 : filter;
    gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GLint(m_Enums->magFilter[filter]));
    gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GLint(m_Enums->minFilterNoMips[filter]));
    return sampler;
}

void ApiLayerGLES::DeleteSampler(GLuint sampler)
{
    if (sampler == 0)
        return;
    for (GLuint& bound : m_Samplers)
        if (bound == sampler)
            bound = 0;
    gl.DeleteSamplers(1, &sampler);
}

GLuint ApiLayerGLES::CreateBuffer(size_t size, const void* data, GLenum usage)
{
    GLuint name = 0;
    gl.GenBuffers(1, &name);
    const GLenum target = BindBufferForEdit(name);
    gl.BufferData(target, GLsizeiptr(size), data, usage);
    return name;
}

void ApiLayerGLES::ForgetBuffer(GLuint name)
{
    for (int target = 0; target < kGLGenericBufferTargetCount; ++target)
        if (m_Buffers[target] == name)
            BindGenericBuffer(GLBufferTarget(target), 0);
    for (int i = 0; i < kGLMaxUniformBufferBindings; ++i)
        if (m_UniformBuffers[i] == name)
            BindUniformBufferBase(i, 0);
    for (int i = 0; i < kGLMaxTransformFeedbackBindings; ++i)
        if (m_TransformFeedbackBuffers[i] == name)
            BindTransformFeedbackBufferBase(i, 0);
    for (int i = 0; i < kGLMaxStorageBindings; ++i)
        if (m_StorageBuffers[i] == name)
            BindShaderStorageBufferBase(i, 0);
    for (int i = 0; i < kGLMaxAtomicBindings; ++i)
        if (m_AtomicBuffers[i] == name)
            BindAtomicCounterBufferBase(i, 0);
    for (AttributeRecord& record : m_Attributes)
        if (record.buffer == name)
            record = AttributeRecord();
}

void ApiLayerGLES::DeleteBuffer(GLuint buffer)
{
    if (buffer == 0)
        return;
    ForgetBuffer(buffer);
    gl.DeleteBuffers(1, &buffer);
}

void ApiLayerGLES::CopyBufferSubData(GLuint source, GLuint destination, size_t sourceOffset, size_t destOffset,
                                     size_t size)
{
    BindGenericBuffer(kGLCopyReadBuffer, source);
    BindGenericBuffer(kGLCopyWriteBuffer, destination);
    gl.CopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, GLintptr(sourceOffset), GLintptr(destOffset),
                         GLsizeiptr(size));
}

void ApiLayerGLES::DeleteFramebuffer(GLuint framebuffer)
{
    if (framebuffer == 0)
        return;
    if (m_DrawFramebuffer == framebuffer)
        BindFramebuffer(false, 0);
    if (m_ReadFramebuffer == framebuffer)
        BindFramebuffer(true, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
}

GLuint ApiLayerGLES::CreateRenderbuffer(int samples, GLenum format, int width, int height)
{
    GLuint name = 0;
    gl.GenRenderbuffers(1, &name);
    gl.BindRenderbuffer(GL_RENDERBUFFER, name);
    if (samples > 1 && GetGraphicsCapsGLES().hasMultisampleRenderbuffer)
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    return name;
}

void ApiLayerGLES::DeleteRenderbuffer(GLuint renderbuffer)
{
    if (renderbuffer == 0)
        return;
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.DeleteRenderbuffers(1, &renderbuffer);
}

GLuint ApiLayerGLES::CompileShader(int stage, const char* source)
{
    const GLuint shader = gl.CreateShader(m_Enums->shaderStage[stage]);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    return shader;
}

void ApiLayerGLES::DeleteShader(GLuint shader)
{
    if (shader != 0)
        gl.DeleteShader(shader);
}

void ApiLayerGLES::DeleteProgram(GLuint program)
{
    if (program == 0)
        return;
    if (m_Program == program)
    {
        gl.UseProgram(0);
        m_Program = 0;
    }
    gl.DeleteProgram(program);
}

void ApiLayerGLES::Clear(GLbitfield mask, const ColorRGBAf& color, float depth, int stencil)
{
    if (mask & GL_COLOR_BUFFER_BIT)
        gl.ClearColor(color.r, color.g, color.b, color.a);
    if (mask & GL_DEPTH_BUFFER_BIT)
        gl.ClearDepthf(depth);
    if (mask & GL_STENCIL_BUFFER_BIT)
        gl.ClearStencil(stencil);
    gl.Clear(mask);
}

void ApiLayerGLES::DrawArrays(GfxPrimitiveType topology, int first, int count, int instances)
{
    const GLenum mode = m_ProgramHasTessellation ? GL_PATCHES : m_Enums->topology[topology];
    if (instances > 1 && GetGraphicsCapsGLES().hasInstancing)
        gl.DrawArraysInstanced(mode, first, count, instances);
    else
        gl.DrawArrays(mode, first, count);
}

void ApiLayerGLES::DrawElements(GfxPrimitiveType topology, uintptr_t byteOffset, int count, int baseVertex,
                                int instances)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const GLenum mode = m_ProgramHasTessellation ? GL_PATCHES : m_Enums->topology[topology];
    const void* indices = reinterpret_cast<const void*>(byteOffset);
    if (baseVertex != 0 && caps.hasBaseVertex && gl.DrawElementsInstancedBaseVertex != nullptr)
        gl.DrawElementsInstancedBaseVertex(mode, count, GL_UNSIGNED_SHORT, indices, instances < 1 ? 1 : instances,
                                           baseVertex);
    else if (instances > 1 && caps.hasInstancing)
        gl.DrawElementsInstanced(mode, count, GL_UNSIGNED_SHORT, indices, instances);
    else
        gl.DrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
}

void ApiLayerGLES::LabelObject(int kind, GLuint name, const char* label)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    if (caps.hasDebugKHR && gl.ObjectLabel != nullptr)
        gl.ObjectLabel(m_Enums->objectLabelKind[kind], name, -1, label);
    else if (caps.hasDebugLabel && gl.LabelObjectEXT != nullptr)
        gl.LabelObjectEXT(m_Enums->objectLabelKind[kind], name, 0, label);
}

std::string ApiLayerGLES::GetObjectLabel(int kind, GLuint name)
{
    const GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    char label[129] = {};
    GLsizei length = 0;
    if (name == 0)
        return std::string();
    if (caps.hasDebugKHR && gl.GetObjectLabel != nullptr)
        gl.GetObjectLabel(m_Enums->objectLabelKind[kind], name, sizeof(label), &length, label);
    else if (caps.hasDebugLabel && gl.GetObjectLabelEXT != nullptr)
        gl.GetObjectLabelEXT(m_Enums->objectLabelKind[kind], name, sizeof(label), &length, label);
    if (length < 0 || length >= GLsizei(sizeof(label)))
        length = 0;
    return std::string(label, size_t(length));
}

const char* ApiLayerGLES::GetExtensionsString()
{
    if (m_Level == 1 || gl.GetStringi == nullptr)
        return reinterpret_cast<const char*>(gl.GetString(GL_EXTENSIONS));
    if (m_ExtensionsString != nullptr)
        return m_ExtensionsString;
    GLint count = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &count);
    std::string list;
    for (GLint i = 0; i < count; ++i)
    {
        const char* name = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, GLuint(i)));
        if (name != nullptr)
            list.append(" ").append(name);
    }
    m_ExtensionsString = static_cast<char*>(std::malloc(list.size() + 1));
    std::memcpy(m_ExtensionsString, list.c_str(), list.size() + 1);
    return m_ExtensionsString;
}
