#pragma once
// Mesh particles: one transformed copy of a renderer's cached mesh per particle, written into
// triangle-list chunks that stay addressable by 16-bit indices.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

class ChannelAssigns;
class Matrix4x4f;
class ParticleArrays;
class ParticleSystemRenderer;
struct ParticleRenderArrays;

enum
{
    kMaxParticleMeshes = 4,
    kMaxParticleMeshTexCoordSets = 4,
    // A batch takes no further particle once it holds this many indices.
    kMaxParticleMeshBatchIndices = 32000,
    kMaxParticleMeshBatchVertices = 65536,
};

// What one cached mesh offers the vertex writer. Missing channels read a constant with stride 0.
struct ParticleMeshRecord
{
    uint32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    StrideIterator<Vector3f> position;
    StrideIterator<Vector3f> normal;
    StrideIterator<Vector4f> tangent;
    StrideIterator<ColorRGBA32> color;
    StrideIterator<float> texCoords[kMaxParticleMeshTexCoordSets];
    int texCoordWidth[kMaxParticleMeshTexCoordSets] = {};
};

// The vertex layout mesh particles are written in, for the shader's channel mask.
struct ParticleMeshLayout
{
    VertexChannelsLayout layout;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    int texCoordSets = 0;
    int texCoordWidth = 2;
    bool normals = false;
    bool tangents = false;
};

// The records of the renderer's cached meshes, from slot 0 up to the first unusable one.
int GetParticleMeshRecords(const ParticleSystemRenderer& renderer, uint32_t shaderChannels,
                           ParticleMeshRecord records[kMaxParticleMeshes]);
ParticleMeshLayout ComputeParticleMeshLayout(const ParticleMeshRecord* records, int recordCount,
                                             uint32_t shaderChannels);
// The record a particle draws: a per-particle random stream picks among recordCount evenly.
int ChooseParticleMesh(uint32_t randomSeed, int recordCount);
// Particles from first on that join one batch, given each particle's record.
size_t CountParticleMeshBatch(const ParticleMeshRecord* records, const uint8_t* choice, size_t first, size_t end,
                              uint32_t& vertexCount, uint32_t& indexCount);
// One particle's copy of a mesh: scaledTransform moves positions, rotation turns normals and
// tangents; colours multiply with the particle's. Answers the bytes written.
size_t WriteMeshParticleVertices(const ParticleMeshRecord& record, ColorRGBA32 color,
                                 const ParticleMeshLayout& layout, const Matrix4x4f& scaledTransform,
                                 const Matrix4x4f& rotation, uint8_t* output);
// Draws particles 0..count-1 as meshes: positions in particle space, drawn with the device's
// view set back to view and the world matrix particleToWorld.
void DrawMeshParticles(const ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                       const ParticleArrays& particles, const ParticleRenderArrays& renderArrays, size_t count,
                       const Matrix4x4f& view, const Matrix4x4f& particleToWorld);
