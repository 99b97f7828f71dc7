#include "Runtime/Filters/Deformation/SkinJob.h"
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Jobs/JobQueue.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/SkinningKernels.h"
#include "Runtime/Filters/Mesh/MeshStoredRecords.h"
#include "Runtime/Filters/Mesh/SharedMeshData.h"

namespace
{
const float kBlendShapeWeightEpsilon = 0.0001f;

size_t AlignUp(size_t size, size_t alignment)
{
    return (size + alignment - 1) & ~(alignment - 1);
}

size_t MatricesOffset()
{
    return AlignUp(sizeof(SkinJob), 64);
}

void AddScaled(uint8_t* vertex, int offset, const Vector3f& delta, float weight)
{
    float* target = reinterpret_cast<float*>(vertex + offset);
    target[0] += delta.x * weight;
    target[1] += delta.y * weight;
    target[2] += delta.z * weight;
}

// The upper 3x3 of the matrix applied to each position: a job with one matrix and no bones
// only scales and rotates (the cloth path's world scale).
void TransformPoints3x3(const Matrix4x4f& matrix, uint8_t* vertices, int stride, int count)
{
    const float* m = matrix.GetPtr();
    for (int i = 0; i < count; ++i)
    {
        float* p = reinterpret_cast<float*>(vertices + size_t(i) * size_t(stride));
        const float x = p[0], y = p[1], z = p[2];
        p[0] = m[0] * x + m[4] * y + m[8] * z;
        p[1] = m[1] * x + m[5] * y + m[9] * z;
        p[2] = m[2] * x + m[6] * y + m[10] * z;
    }
}

struct BlendedMatrix
{
    float m[12];
};

template <int Bones> BlendedMatrix BlendBones(const Matrix4x4f* matrices, const void* influences, int vertex)
{
    BlendedMatrix out;
    if constexpr (Bones == 1)
    {
        const float* source = matrices[static_cast<const uint32_t*>(influences)[vertex]].GetPtr();
        for (int k = 0; k < 12; ++k)
            out.m[k] = source[k + (k / 3)];
    }
    else
    {
        typedef typename std::conditional<Bones == 2, BoneInfluence2, BoneInfluence4>::type Influence;
        const Influence& influence = static_cast<const Influence*>(influences)[vertex];
        for (int k = 0; k < 12; ++k)
            out.m[k] = 0.0f;
        for (int b = 0; b < Bones; ++b)
        {
            const float* source = matrices[influence.boneIndex[b]].GetPtr();
            const float w = influence.weight[b];
            for (int k = 0; k < 12; ++k)
                out.m[k] += source[k + (k / 3)] * w;
        }
    }
    return out;
}

// m holds columns 0..3 of the matrix, three rows each.
inline void Transform(const BlendedMatrix& b, const float* in, float* out, bool point)
{
    const float* m = b.m;
    const float x = in[0], y = in[1], z = in[2];
    out[0] = m[0] * x + m[3] * y + m[6] * z + (point ? m[9] : 0.0f);
    out[1] = m[1] * x + m[4] * y + m[7] * z + (point ? m[10] : 0.0f);
    out[2] = m[2] * x + m[5] * y + m[8] * z + (point ? m[11] : 0.0f);
}

// The portable kernels: any stride and channel offsets; only position, normal and tangent bytes
// of the output are written.
template <int Bones, bool Normals, bool Tangents>
void SkinPortable(const SkinJob& job, const void* sourceVertices, void* destination)
{
    const uint8_t* source = static_cast<const uint8_t*>(sourceVertices);
    uint8_t* output = static_cast<uint8_t*>(destination);
    for (int i = 0; i < job.vertexCount; ++i)
    {
        const BlendedMatrix m = BlendBones<Bones>(job.boneMatrices, job.influences, i);
        const float* in = reinterpret_cast<const float*>(source + size_t(i) * size_t(job.sourceStride));
        float* out = reinterpret_cast<float*>(output + size_t(i) * size_t(job.outputStride));
        float position[3];
        Transform(m, in, position, true);
        std::memcpy(out, position, sizeof(position));
        if constexpr (Normals)
        {
            float normal[3];
            Transform(m, in + job.normalOffset / 4, normal, false);
            std::memcpy(out + job.normalOffset / 4, normal, sizeof(normal));
        }
        if constexpr (Tangents)
        {
            float tangent[4];
            const float* t = in + job.tangentOffset / 4;
            Transform(m, t, tangent, false);
            tangent[3] = t[3];
            std::memcpy(out + job.tangentOffset / 4, tangent, sizeof(tangent));
        }
    }
}

typedef void PortableKernel(const SkinJob&, const void*, void*);

template <int Bones> PortableKernel* PickPortable(bool normals, bool tangents)
{
    if (normals && tangents)
        return &SkinPortable<Bones, true, true>;
    if (normals)
        return &SkinPortable<Bones, true, false>;
    // Tangents without normals are skinned too: a position-only kernel would leave them unwritten
    // in the output.
    if (tangents)
        return &SkinPortable<Bones, false, true>;
    return &SkinPortable<Bones, false, false>;
}

PortableKernel* GetPortableKernel(int bonesPerVertex, bool normals, bool tangents)
{
    switch (bonesPerVertex)
    {
    case 1: return PickPortable<1>(normals, tangents);
    case 2: return PickPortable<2>(normals, tangents);
    case 4: return PickPortable<4>(normals, tangents);
    default: return nullptr;
    }
}

// Brings the first matrices and vertices into the cache before the kernel streams them.
void TouchMemory(const void* memory, size_t bytes)
{
    const volatile uint8_t* p = static_cast<const uint8_t*>(memory);
    for (size_t i = 0; i < bytes; i += 64)
        (void)p[i];
}

bool FrameInRange(const BlendShapeData& data, const MeshBlendShape& frame)
{
    const size_t first = frame.firstVertex;
    return first <= data.vertices.size() && frame.vertexCount <= data.vertices.size() - first;
}

template <bool Normals, bool Tangents>
void AddFrame(const BlendShapeVertex* vertices, uint32_t count, float weight, const SkinJob& job, uint8_t* output)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendShapeVertex& v = vertices[i];
        // Indices come from the file: one past the mesh would write outside the buffer.
        if (v.index >= uint32_t(job.vertexCount))
            continue;
        uint8_t* vertex = output + size_t(v.index) * size_t(job.outputStride);
        AddScaled(vertex, 0, v.vertex, weight);
        if constexpr (Normals)
            AddScaled(vertex, job.normalOffset, v.normal, weight);
        if constexpr (Tangents)
            AddScaled(vertex, job.tangentOffset, v.tangent, weight);
    }
}
} // namespace

SkinJob* AllocateSkinJob(int boneCount, int channelCount)
{
    const int matrices = boneCount > 0 ? boneCount : 1;
    const size_t weightsOffset = MatricesOffset() + sizeof(Matrix4x4f) * size_t(matrices);
    const size_t size = weightsOffset + sizeof(float) * size_t(channelCount > 0 ? channelCount : 0);
    void* memory = ORVEX_MALLOC_ALIGNED(kMemSkinning, size, 64);
    std::memset(memory, 0, size);
    SkinJob* job = new (memory) SkinJob();
    job->boneCount = boneCount;
    job->channelCount = channelCount;
    job->boneMatrices = reinterpret_cast<Matrix4x4f*>(static_cast<uint8_t*>(memory) + MatricesOffset());
    job->channelWeights = channelCount > 0 ? reinterpret_cast<float*>(static_cast<uint8_t*>(memory) + weightsOffset)
                                           : nullptr;
    return job;
}

void FreeSkinJob(SkinJob* job)
{
    if (job == nullptr)
        return;
    if (job->dependsOn.group != nullptr)
        SyncFence(job->dependsOn);
    if (job->sharedData != nullptr)
        job->sharedData->Release(kMemVertexData);
    job->~SkinJob();
    ORVEX_FREE(kMemSkinning, job);
}

void SkinJob::Run(void* userData)
{
    const GfxBufferFillRequest* request = static_cast<const GfxBufferFillRequest*>(userData);
    SkinJob* job = static_cast<SkinJob*>(request->jobData);
    // A device job writes only through the lock it got: a failed lock leaves no output. A job
    // scheduled without a device (the cloth pass) keeps its own output.
    if (request->writePointer != nullptr)
        job->outputVertices = *request->writePointer;
    Execute(*job);
    FreeSkinJob(job);
}

void SkinJob::Execute(SkinJob& job)
{
    if (job.dependsOn.group != nullptr)
        SyncFence(job.dependsOn);
    if (job.outputVertices == nullptr)
        return;
    const size_t bytes = size_t(job.outputStride) * size_t(job.vertexCount);
    if (job.boneCount == 0 && job.channelCount == 0)
    {
        std::memcpy(job.outputVertices, job.sourceVertices, bytes);
        if (job.hasMatrix)
            TransformPoints3x3(job.boneMatrices[0], static_cast<uint8_t*>(job.outputVertices), job.outputStride,
                               job.vertexCount);
        return;
    }
    if (job.channelCount > 0)
    {
        void* blended = ORVEX_MALLOC_ALIGNED(kMemTempAlloc, bytes > 0 ? bytes : 16, 16);
        ApplyBlendShapes(job, blended);
        if (job.boneCount > 0)
            SkinJobVertices(job, blended, job.outputVertices);
        else
            std::memcpy(job.outputVertices, blended, bytes);
        ORVEX_FREE(kMemTempAlloc, blended);
        return;
    }
    SkinJobVertices(job, job.sourceVertices, job.outputVertices);
}

void ApplyBlendShapes(const SkinJob& job, void* destination)
{
    std::memcpy(destination, job.sourceVertices, size_t(job.sourceStride) * size_t(job.vertexCount));
    const BlendShapeData* data = job.blendShapes;
    if (data == nullptr)
        return;
    const int channels = job.channelCount < int(data->channels.size()) ? job.channelCount : int(data->channels.size());
    for (int c = 0; c < channels; ++c)
    {
        const float w = job.channelWeights[c];
        if (w <= kBlendShapeWeightEpsilon)
            continue;
        const MeshBlendShapeChannel& channel = data->channels[size_t(c)];
        const int32_t first = channel.frameIndex;
        const int32_t n = channel.frameCount;
        // A channel naming frames the mesh does not have is skipped whole.
        if (first < 0 || n <= 0 || size_t(first) + size_t(n) > data->shapes.size() ||
            size_t(first) + size_t(n) > data->fullWeights.size())
            continue;
        const MeshBlendShape* frames = &data->shapes[size_t(first)];
        const float* full = &data->fullWeights[size_t(first)];
        if (w < full[0] || n == 1)
        {
            ApplyBlendShapeFrame(frames[0], w / full[0], job, destination);
            continue;
        }
        int k = 1;
        while (k < n - 1 && w > full[k])
            ++k;
        const float t = (w - full[k - 1]) / (full[k] - full[k - 1]);
        ApplyBlendShapeFrame(frames[k - 1], 1.0f - t, job, destination);
        ApplyBlendShapeFrame(frames[k], t, job, destination);
    }
}

void ApplyBlendShapeFrame(const MeshBlendShape& frame, float weight, const SkinJob& job, void* destination)
{
    if (!(weight > kBlendShapeWeightEpsilon) || job.blendShapes == nullptr)
        return;
    if (weight > 1.0f)
        weight = 1.0f;
    const BlendShapeData& data = *job.blendShapes;
    if (!FrameInRange(data, frame))
        return;
    const BlendShapeVertex* vertices = data.vertices.data() + frame.firstVertex;
    uint8_t* output = static_cast<uint8_t*>(destination);
    if (job.hasNormals && job.hasTangents && frame.hasNormals && frame.hasTangents)
        AddFrame<true, true>(vertices, frame.vertexCount, weight, job, output);
    else if (job.hasNormals && frame.hasNormals)
        AddFrame<true, false>(vertices, frame.vertexCount, weight, job, output);
    else
        AddFrame<false, false>(vertices, frame.vertexCount, weight, job, output);
}

bool SkinVerticesVector(const SkinJob& job, const void* source, void* destination)
{
    if (job.hasTangents && !job.hasNormals)
        return false;
    // The kernels read packed position, normal and tangent vertices; other layouts are skinned
    // by the portable code.
    const int stride = job.hasTangents ? 40 : job.hasNormals ? 24 : 12;
    if (job.sourceStride != stride || job.outputStride != stride || (job.hasNormals && job.normalOffset != 12) ||
        (job.hasTangents && job.tangentOffset != 24))
        return false;
    if (job.hasNormals && ((reinterpret_cast<uintptr_t>(source) | reinterpret_cast<uintptr_t>(destination)) & 7) != 0)
        return false;
    SkinVerticesFunc kernel = GetSkinVerticesKernel(job.bonesPerVertex, job.hasNormals, job.hasTangents);
    if (kernel == nullptr)
        return false;
    const size_t matrixBytes = sizeof(Matrix4x4f) * size_t(job.boneCount);
    const size_t sourceBytes = size_t(stride) * size_t(job.vertexCount);
    TouchMemory(job.boneMatrices, matrixBytes < 4096 ? matrixBytes : 4096);
    TouchMemory(source, sourceBytes < 512 ? sourceBytes : 512);
    const uint8_t* begin = static_cast<const uint8_t*>(source);
    kernel(job.boneMatrices[0].GetPtr(), begin, begin + sourceBytes, job.influences, destination);
    return true;
}

void SkinJobVertices(const SkinJob& job, const void* source, void* destination)
{
    if (job.influences == nullptr || job.vertexCount <= 0)
        return;
    if (SkinVerticesVector(job, source, destination))
        return;
    PortableKernel* kernel = GetPortableKernel(job.bonesPerVertex, job.hasNormals, job.hasTangents);
    if (kernel != nullptr)
        kernel(job, source, destination);
}
