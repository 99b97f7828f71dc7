#pragma once
// Meshes for the batching tests: vertex data laid out as meshes lay it out, and the mesh
// interface batching reads, with the references its buffer lookups take.
#include <cstdint>
#include <initializer_list>
#include <vector>
#include "Runtime/Core/Utilities/ThreadSharedObject.h"
#include "Runtime/GfxDevice/BatchRendering.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/VertexDataView.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

const uint32_t kPosition = 1u << kShaderChannelVertex;
const uint32_t kNormal = 1u << kShaderChannelNormal;
const uint32_t kColor = 1u << kShaderChannelColor;
const uint32_t kUV0 = 1u << kShaderChannelTexCoord0;
const uint32_t kUV1 = 1u << kShaderChannelTexCoord1;
const uint32_t kTangent = 1u << kShaderChannelTangent;

// The channels of each stream packed in channel order, each stream 16-byte aligned after the
// previous one. Vertex v has position (v, 10 + v, 20 + v), normal (0, 0, 1), colour bytes
// (v, 1, 2, 3), uv (v / 2, 0.5) and tangent (1, 0, 0, -1).
struct TestMesh
{
    TestMesh(uint32_t vertexCount, uint32_t channels, uint32_t secondStreamChannels = 0);
    uint8_t* Pointer(int channel, uint32_t vertex);
    void Write(int channel, uint32_t vertex, std::initializer_list<float> values);

    std::vector<uint8_t> bytes;
    VertexDataView view;
};

Matrix4x4f Translation(float x, float y, float z);

// A batchable mesh: one submesh by default, its own vertex buffer, a shared-data record whose
// references can be counted.
class TestBatchMesh : public BatchMesh
{
public:
    TestBatchMesh(uint32_t vertexCount, uint32_t channels, GfxPrimitiveType topology, std::vector<uint16_t> indices);
    ~TestBatchMesh() override;

    bool HasVertexData() const override { return readable; }
    const VertexDataView& GetVertexData() const override { return vertices.view; }
    int GetSubMeshCount() const override { return int(subMeshes.size()); }
    BatchSubMesh GetSubMesh(int subMesh) const override { return subMeshes[subMesh]; }
    const uint16_t* GetIndices() const override { return indices.empty() ? nullptr : indices.data(); }
    DrawBuffersRange GetSubMeshForDrawing(int subMesh, int substitution) const override;
    bool GetMeshBuffers(BatchMeshBuffers& out, uint32_t channelMask, const BatchMesh* additionalStreams) override;

    int References() const { return shared->GetRefCount(); }

    TestMesh vertices;
    std::vector<uint16_t> indices;
    std::vector<BatchSubMesh> subMeshes;
    VertexBuffer* vertexBuffer; // the identity of its buffers; shared meshes share one
    MemoryVertexBuffer ownBuffer;
    ThreadSharedObject* shared;
    bool readable = true;
    bool buffersAvailable = true;
    mutable std::vector<int> substitutions;
};
