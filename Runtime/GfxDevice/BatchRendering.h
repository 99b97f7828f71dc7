#pragma once
// Draws a run of render nodes that share one material pass: small meshes are merged into
// dynamic batches, nodes of one combined (statically batched) mesh are drawn from its shared
// buffers in one multi-item draw, the rest one by one. The device reads meshes and nodes
// through the records and interfaces below, which the mesh and render-loop layers implement.
#include <cstdint>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ChannelAssigns;
class GfxDevice;
class IndexBuffer;
class ShaderPropertyBlock;
class ThreadSharedObject;
class VertexDeclaration;
struct VertexDataView;

enum
{
    kBatchNodeVertexTransformFlag = 1 << 1, // passed on as the vertex transform's 0x10 flag
    kBatchNodeNeverBatch = 1 << 2,
};

struct BatchSubMesh
{
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint32_t firstIndex = 0; // in indices
    uint32_t indexCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// What a draw of a mesh binds: its index buffer, vertex streams and declaration. sharedData is
// the reference the lookup took on the mesh's shared data, given back with
// GfxDevice::ReleaseSharedMeshData.
struct BatchMeshBuffers
{
    enum
    {
        kMaxStreams = 4
    };
    IndexBuffer* indexBuffer = nullptr;
    VertexStreamSource streams[kMaxStreams];
    int streamCount = 0;
    VertexDeclaration* declaration = nullptr;
    ThreadSharedObject* sharedData = nullptr;
};

// A mesh as batching reads it.
class BatchMesh
{
public:
    virtual ~BatchMesh() {}
    // Its vertices are readable on the processor side.
    virtual bool HasVertexData() const = 0;
    virtual const VertexDataView& GetVertexData() const = 0;
    virtual int GetSubMeshCount() const = 0;
    virtual BatchSubMesh GetSubMesh(int subMesh) const = 0;
    // The mesh's 16-bit indices (a submesh's start at its first index), or null.
    virtual const uint16_t* GetIndices() const = 0;
    // The draw item of a submesh; with substitution 1 or 2 a submesh of that topology is drawn
    // from its stored triangle list.
    virtual DrawBuffersRange GetSubMeshForDrawing(int subMesh, int substitution) const = 0;
    // The buffers for the wanted channels (with the additional-streams mesh, when given); false
    // when the mesh cannot provide them.
    virtual bool GetMeshBuffers(BatchMeshBuffers& out, uint32_t channelMask, const BatchMesh* additionalStreams) = 0;
};

// One render node of the run.
struct BatchRenderNode
{
    Matrix4x4f worldMatrix;
    TransformType transformType = NoScale;
    uint32_t flags = 0;
    const ShaderPropertyBlock* properties = nullptr;
    int subMeshIndex = 0;
    BatchMesh* mesh = nullptr; // null: nothing to draw
    const BatchMesh* sharedMesh = nullptr; // the combined mesh the node belongs to, or null
    uint32_t firstIndexInShared = 0;
    const BatchMesh* additionalStreams = nullptr;
};

// How the render loop draws a node on its own: its matrix, then the mesh's submesh directly.
class BatchNodeDrawer
{
public:
    virtual ~BatchNodeDrawer() {}
    virtual void DrawNode(const BatchRenderNode& node, const BatchMeshBuffers& buffers,
                          const ChannelAssigns& channels) = 0;
};

// Small enough to batch: readable, at most 300 vertices and 900 vertex-channel products.
bool CanDynamicBatchMesh(const BatchMesh& mesh, uint32_t channelMask, uint32_t vertexCount);
void DynamicBatchMeshRenderers(GfxDevice& device, const BatchRenderNode* nodes, int count,
                               const ChannelAssigns& channels, bool dynamicBatching, BatchNodeDrawer& drawer);
