#pragma once
// GPU skinning through transform feedback: a generated vertex shader blends the bone matrices
// of each vertex and writes position, normal and tangent into a destination vertex buffer with
// rasterisation off. The bone matrices travel as uniforms, a uniform buffer or a float texture,
// whichever the device can hold. Everything here runs on the GL context's thread.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"

class DataBufferGLES;
class GfxDevice;
class Matrix4x4f;
class VertexBuffer;
struct VertexStreamSource;

enum TFMethodKind
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

// How the bone data (12 floats a bone: rows 0-2 of its matrix) reaches the shader.
class TFMethod
{
public:
    explicit TFMethod(TFMethodKind kind) : m_Kind(kind) {}
    virtual ~TFMethod() {}
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    virtual float* BeginUpdate(uint32_t floatCount) = 0;
    virtual void EndUpdate() = 0;
    // location: the program's uniform location or block index for the bones.
    virtual void Bind(int location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool CanHold(uint32_t boneCount) const = 0;

    TFMethodKind GetKind() const { return m_Kind; }

private:
    TFMethodKind m_Kind;
};

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* BeginUpdate(uint32_t floatCount) override;
    void EndUpdate() override {}
    void Bind(int location) override;
    void AfterDraw() override {}
    bool CanHold(uint32_t boneCount) const override;

private:
    dynamic_array<float> m_Data;
};

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* BeginUpdate(uint32_t floatCount) override;
    void EndUpdate() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool CanHold(uint32_t boneCount) const override;

private:
    DataBufferGLES* m_Buffer = nullptr;
};

class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod();
    ~TextureTFMethod() override;
    float* BeginUpdate(uint32_t floatCount) override;
    void EndUpdate() override;
    void Bind(int location) override;
    void AfterDraw() override;
    bool CanHold(uint32_t boneCount) const override;

    uint32_t GetCurrentTexture() const { return m_Textures[m_Current]; }

private:
    // Three textures in turn, one per update.
    uint32_t m_Textures[3] = {};
    uint32_t m_Heights[3] = {};
    int m_Current = 0;
    uint32_t m_BoneCount = 0;
    dynamic_array<float> m_Staging;
};

struct TransformFeedbackSkinPoseBuffer : GPUSkinPoseBuffer
{
    uint32_t GetBoneCapacity() const { return boneCapacity; }
    int GetBoneCount() const override { return int(boneCapacity); }
    ~TransformFeedbackSkinPoseBuffer() override { delete method; }

    // Always a multiple of 8, so small changes in bone count reuse the method and the program.
    uint32_t boneCapacity = 0;
    TFMethod* method = nullptr;
};

// Bone count rounded up to a multiple of 8.
uint32_t SkinBoneCapacity(int boneCount);
// The method the device's limits give for a capacity: uniforms, a uniform buffer, or a texture.
TFMethodKind ChooseTFMethodKind(uint32_t capacity);

// The device's four skinning operations. SkinOnGPU queues a job; flush runs every queued job,
// grouped by program, and clears the queue.
TransformFeedbackSkinPoseBuffer* CreateTransformFeedbackSkinPoseBuffer();
void UpdateTransformFeedbackSkinPoseBuffer(TransformFeedbackSkinPoseBuffer& pose, const Matrix4x4f* bones,
                                           int boneCount);
void SkinOnGPUTransformFeedback(GfxDevice& device, const VertexStreamSource& source, VertexBuffer* skinBuffer,
                                TransformFeedbackSkinPoseBuffer& pose, VertexBuffer* destination, int vertexCount,
                                int bonesPerVertex, uint32_t channelMask, bool flush);
// Deletes every cached skinning program and the shared fragment shader; drops queued jobs.
void ReleaseTransformFeedbackSkinningGLES();
// Drops the queued jobs that read or write the object (a pose buffer or vertex buffer about to
// be deleted), so a later flush never reaches it.
void DropTransformFeedbackSkinJobsUsing(const void* object);
// Number of programs in the cache (for checks of the cache's keying).
int GetTransformFeedbackSkinningProgramCount();
