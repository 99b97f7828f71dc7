#pragma once
// One CPU deformation job: blend shapes, then skinning (or a plain copy), from the mesh's
// stream 0 into an output buffer. The record, its bone matrices and its channel weights are
// one allocation; the job keeps the mesh's shared data alive until it is freed.
#include <cstdint>
#include "Runtime/Core/Jobs/JobFence.h"
#include "Runtime/GfxDevice/GfxDevice.h"

class Matrix4x4f;
class SharedMeshData;
struct BlendShapeData;
struct BlendShapeVertex;
struct MeshBlendShape;

struct SkinJob
{
    // The device keeps the job's fill request here while the job may read it (it stays first).
    GfxBufferFillRequest fill;
    // Where the device writes the locked output pointer of a job it runs.
    void* lockedOutput;

    int bonesPerVertex;
    const void* influences;
    int boneCount;
    int channelCount;
    const void* sourceVertices;
    void* outputVertices;
    int sourceStride;
    int outputStride;
    int normalOffset;
    int tangentOffset;
    bool hasNormals;
    bool hasTangents;
    bool useGPU;
    // Set when boneMatrices[0] holds a matrix for a job without bones (the cloth path's world scale).
    bool hasMatrix;
    int vertexCount;
    JobFence dependsOn;
    void* gpuWeightBuffer;
    Matrix4x4f* boneMatrices;
    float* channelWeights;
    const BlendShapeData* blendShapes;
    SharedMeshData* sharedData;

    // The device's job entry (userData is its fill request): the locked output, when the job
    // carries one, becomes the output; executes, then frees the record.
    static void Run(void* userData);
    static void Execute(SkinJob& job);
};

// A record with room for boneCount matrices (at least one) and channelCount weights, every
// field zero; 64-byte aligned under the Skinning label.
SkinJob* AllocateSkinJob(int boneCount, int channelCount);
// Waits for the job's fence, drops its shared-data reference and frees the record.
void FreeSkinJob(SkinJob* job);

// Copies the source vertices to destination and adds the weighted frames of every channel.
void ApplyBlendShapes(const SkinJob& job, void* destination);
void ApplyBlendShapeFrame(const MeshBlendShape& frame, float weight, const SkinJob& job, void* destination);

// Skins job.sourceVertices into destination: the vector kernels where the layout is theirs,
// else the portable ones.
void SkinJobVertices(const SkinJob& job, const void* source, void* destination);
// The vector kernel for the job; false when it declines (tangents without normals, or a
// vertex layout other than the packed one the kernels read).
bool SkinVerticesVector(const SkinJob& job, const void* source, void* destination);
