#pragma once
// Game objects with renderers on a device that records draws, the message table built with
// the renderer classes' handlers, and the renderer scene made anew for each test.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/Core/GameObjects/GameObject.h"

struct RecordedDraw
{
    uint32_t indexCount = 0;
    uint32_t firstIndexByte = 0;
    int topology = 0;
    int streamCount = 0;
};

class RendererRecordingDevice : public RecordingMeshDevice
{
public:
    ~RendererRecordingDevice() override;
    IndexBuffer* CreateIndexBuffer() override;
    VertexBuffer* CreateVertexBuffer() override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    // Writable only with dynamicChunks set: sized by data-less updates, written into scratch.
    void* BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size) override;
    void* BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size) override;
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelAssigns& channels) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount) override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    bool IsShaderActive(ShaderType stage) const override;
    void BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t stride,
                              VertexDeclaration* declaration, uint32_t maxVertices, uint32_t maxIndices,
                              GfxPrimitiveType topology) override;
    void SetShaderProperties(const ShaderPropertyBlock& properties) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int boneCount) override
    {
        posedBones.push_back(boneCount);
    }
    void SkinOnGPU(const VertexStreamSource&, VertexBuffer*, GPUSkinPoseBuffer*, VertexBuffer* output,
                   int vertexCount, int, uint32_t, bool) override
    {
        gpuSkins.push_back({output, vertexCount});
    }
    uint32_t InsertCPUFence() override
    {
        ++fencesInserted;
        return RecordingMeshDevice::InsertCPUFence();
    }
    // The dynamic buffer sizes its buffers without data; nothing to record then.
    void UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                            const void* data) override;
    void UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data) override;

    std::vector<RecordedDraw> draws;
    std::vector<uint32_t> batchIndexCounts;
    int nullGeometryDraws = 0;
    int clears = 0;
    // Reports hull and domain programs active, as under tessellation.
    bool tessellating = false;
    int propertyBlocksSet = 0;
    int fencesInserted = 0;
    std::vector<int> posedBones;
    std::vector<std::pair<VertexBuffer*, int>> gpuSkins;
    // The dynamic buffer hands out chunks (by default it refuses them, as with no room).
    bool dynamicChunks = false;

private:
    void* Scratch(GfxBuffer* buffer, size_t offset, size_t size);
    std::vector<GfxBuffer*> m_OwnBuffers;
    std::vector<std::pair<GfxBuffer*, std::vector<uint8_t>>> m_Scratch;
};

// The renderer classes and, unless one exists, a message table with their handlers; true when
// this call made the table, which TearDownRendererClasses then destroys.
bool SetUpRendererClasses();
void TearDownRendererClasses(bool createdMessageHandlers);

class RendererTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Destroyed with the fixture, components first.
    Orvex::GameObject& NewGameObject(const char* name, const char* component1, const char* component2 = nullptr);
    template <class T> T& Get(Orvex::GameObject& gameObject)
    {
        return *static_cast<T*>(gameObject.GetComponentByClassID(T::kClassID));
    }
    Object* Keep(Object* object);

    RendererRecordingDevice* device = nullptr;

private:
    std::vector<Orvex::GameObject*> m_GameObjects;
    std::vector<Object*> m_Objects;
    GfxDevice* m_Previous = nullptr;
    static bool s_CreatedMessageHandlers;
};
