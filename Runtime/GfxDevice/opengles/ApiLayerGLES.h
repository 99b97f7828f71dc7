#pragma once
// Every GL call of the OpenGL ES device goes through this layer: the function table, and a
// shadow copy of the GL state it set, so a call that would change nothing is not sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/ApiLevelGLES.h"
#include "Runtime/GfxDevice/opengles/GLFunctionsGLES.h"

// Indices of the layer's enable and disable operations.
enum GLCapabilityIndex
{
    kGLBlend = 0,
    kGLColorLogicOp,
    kGLCullFace,
    kGLDebugOutput,
    kGLDebugOutputSynchronous,
    kGLDepthClamp,
    kGLDepthTest,
    kGLDither,
    kGLFramebufferSRGB,
    kGLLineSmooth,
    kGLMultisample,
    kGLPolygonOffsetFill,
    kGLPolygonOffsetLine,
    kGLPolygonOffsetPoint,
    kGLPolygonSmooth,
    kGLPrimitiveRestart,
    kGLPrimitiveRestartFixedIndex,
    kGLRasterizerDiscard,
    kGLSampleAlphaToCoverage,
    kGLSampleAlphaToOne,
    kGLSampleCoverage,
    kGLSampleShading,
    kGLSampleMask,
    kGLScissorTest,
    kGLStencilTest,
    kGLTextureCubeMapSeamless,
    kGLProgramPointSize,
    kGLAlphaTestQCOM,
    kGLCapabilityCount
};

enum GLBufferTarget
{
    kGLElementArrayBuffer = 0,
    kGLArrayBuffer,
    kGLCopyWriteBuffer,
    kGLCopyReadBuffer,
    kGLPixelPackBuffer,
    kGLPixelUnpackBuffer,
    kGLDispatchIndirectBuffer,
    kGLDrawIndirectBuffer,
    kGLParameterBuffer,
    kGLQueryBuffer,
    kGLGenericBufferTargetCount,
};

enum VertexAttributeKind
{
    kVertexAttribFloat = 0,
    kVertexAttribNormalized = 1,
    kVertexAttribInteger = 2,
};

enum
{
    kGLMaxTextureUnitsCached = 32,
    kGLMaxAttributesCached = 11,
    kGLMaxUniformBufferBindings = 64,
    kGLMaxTransformFeedbackBindings = 4,
    kGLMaxStorageBindings = 24,
    kGLMaxAtomicBindings = 8,
};

struct StencilStateGLES;
struct EnumTableGLES;

class ApiLayerGLES
{
public:
    ApiLayerGLES();
    ~ApiLayerGLES();
    ApiLayerGLES(const ApiLayerGLES&) = delete;
    ApiLayerGLES& operator=(const ApiLayerGLES&) = delete;

    // Loads the table for the level, reads the version, detects the capabilities and builds
    // the enumeration tables. requested is the level asked for (5 or 15: the highest).
    void Init(int level, int requested);
    int GetLevel() const { return m_Level; }
    int GetRequestedLevel() const { return m_RequestedLevel; }
    // major * 10 + minor.
    int GetVersion() const { return m_Version; }
    bool IsESLevel() const { return IsESLevelGLES(m_Level); }
    const EnumTableGLES& GetEnums() const { return *m_Enums; }

    // The state cache. While it is invalid every operation reaches GL.
    void ResetStateToDefaults(uint32_t vertexArray);
    void InvalidateCache() { m_CacheValid = false; }
    bool IsCacheValid() const { return m_CacheValid; }

    void Enable(GLCapabilityIndex cap);
    void Disable(GLCapabilityIndex cap);
    bool IsCapabilityEnabled(GLCapabilityIndex cap) const { return (m_EnabledMask >> cap) & 1; }
    void SetCullMode(CullMode mode);
    void SetPolygonMode(bool wireframe);
    void SetStencil(const StencilStateGLES& state, int reference);
    void UseProgram(GLuint program, bool hasTessellation = false);
    GLuint GetCurrentProgram() const { return m_Program; }
    void BindFramebuffer(bool read, GLuint name);
    GLuint GetFramebufferBinding(bool read) const { return read ? m_ReadFramebuffer : m_DrawFramebuffer; }
    void ActiveTexture(int unit);
    int GetActiveTextureUnit() const { return m_ActiveUnit; }
    // targetIndex: the texture dimension (2 2D, 3 3D, 4 cube).
    void BindTexture(int unit, GLuint texture, int targetIndex);
    GLuint GetBoundTexture(int unit) const { return unit < kGLMaxTextureUnitsCached ? m_Textures[unit] : 0; }
    int GetBoundTextureTarget(int unit) const { return unit < kGLMaxTextureUnitsCached ? m_TextureTargets[unit] : 2; }
    void BindSampler(int unit, GLuint sampler);
    void BindVertexArray(GLuint name);
    void SetPatchVertices(int count);
    void BindElementArrayBuffer(GLuint name);
    void BindArrayBuffer(GLuint name);
    void BindDrawIndirectBuffer(GLuint name);
    void BindUniformBufferBase(int index, GLuint name);
    void BindTransformFeedbackBufferBase(int index, GLuint name);
    void BindShaderStorageBufferBase(int index, GLuint name);
    void BindAtomicCounterBufferBase(int index, GLuint name);
    GLenum BindBufferForEdit(GLuint name);
    void SetVertexAttribute(int index, GLuint buffer, int components, int format, VertexAttributeKind kind,
                            int stride, uintptr_t offset);
    void DisableVertexAttribute(int index);
    void SetViewport(const RectInt& rect);
    void SetScissor(const RectInt& rect);
    const RectInt& GetViewport() const { return m_Viewport; }

    // GL objects.
    GLuint CreateTexture();
    void DeleteTexture(GLuint texture);
    void GenerateMipmap(GLuint texture, int targetIndex);
    // Sampling: filter 0 point, 1 bilinear, 2 trilinear; wrap 0 repeat, 1 clamp.
    void SetTextureSampling(GLenum target, int filter, int wrap, int anisotropy, bool hasMips);
    GLuint CreateSampler(int filter, int wrap);
    void DeleteSampler(GLuint sampler);
    GLuint CreateBuffer(size_t size, const void* data, GLenum usage);
    void DeleteBuffer(GLuint buffer);
    void CopyBufferSubData(GLuint source, GLuint destination, size_t sourceOffset, size_t destOffset, size_t size);
    void DeleteFramebuffer(GLuint framebuffer);
    GLuint CreateRenderbuffer(int samples, GLenum format, int width, int height);
    void DeleteRenderbuffer(GLuint renderbuffer);
    GLuint CompileShader(int stage, const char* source);
    void DeleteShader(GLuint shader);
    void DeleteProgram(GLuint program);
    void Clear(GLbitfield mask, const ColorRGBAf& color, float depth, int stencil);
    void DrawArrays(GfxPrimitiveType topology, int first, int count, int instances);
    void DrawElements(GfxPrimitiveType topology, uintptr_t byteOffset, int count, int baseVertex, int instances);
    void LabelObject(int kind, GLuint name, const char* label);
    // The object's debug label (at most 128 characters); empty without one or without label support.
    std::string GetObjectLabel(int kind, GLuint name);
    // Extension names each preceded by a space (the GL_EXTENSIONS string at level 1).
    const char* GetExtensionsString();

    GLFunctionsGLES gl;

private:
    struct AttributeRecord
    {
        uintptr_t offset;
        uint32_t stride;
        uint32_t buffer;
        uint32_t format;
        bool operator==(const AttributeRecord& o) const
        {
            return offset == o.offset && stride == o.stride && buffer == o.buffer && format == o.format;
        }
    };
    void BindGenericBuffer(GLBufferTarget target, GLuint name);
    void ForgetBuffer(GLuint name);

    int m_Level = 0;
    int m_RequestedLevel = 0;
    int m_Version = 0;
    // Where buffers are bound for editing: the copy target where there is one, keeping
    // the array binding of the draws.
    GLBufferTarget m_BufferTarget = kGLArrayBuffer;
    const EnumTableGLES* m_Enums = nullptr;
    bool m_CacheValid = false;

    GLuint m_Program = 0;
    bool m_ProgramHasTessellation = false;
    GLuint m_DrawFramebuffer = 0;
    GLuint m_ReadFramebuffer = 0;
    GLuint m_Buffers[kGLGenericBufferTargetCount] = {};
    GLuint m_UniformBuffers[kGLMaxUniformBufferBindings] = {};
    GLuint m_TransformFeedbackBuffers[kGLMaxTransformFeedbackBindings] = {};
    GLuint m_StorageBuffers[kGLMaxStorageBindings] = {};
    GLuint m_AtomicBuffers[kGLMaxAtomicBindings] = {};
    GLuint m_VertexArray = 0;
    uint32_t m_AttribMask = 0;
    AttributeRecord m_Attributes[kGLMaxAttributesCached] = {};
    uint64_t m_EnabledMask = 0;
    int m_CullMode = -1;
    int m_PolygonMode = -1;
    uint8_t m_StencilKey[12] = {};
    int m_StencilRef = -1;
    bool m_StencilApplied = false;
    int m_PatchVertices = -1;
    int m_ActiveUnit = -1;
    GLuint m_Textures[kGLMaxTextureUnitsCached] = {};
    int m_TextureTargets[kGLMaxTextureUnitsCached] = {};
    GLuint m_Samplers[kGLMaxTextureUnitsCached] = {};
    RectInt m_Viewport;
    RectInt m_Scissor;
    char* m_ExtensionsString = nullptr;
};

// The process's one OpenGL ES layer, published by the device at initialisation.
ApiLayerGLES* GetCurrentApiLayerGLES();
void SetCurrentApiLayerGLES(ApiLayerGLES* api);
