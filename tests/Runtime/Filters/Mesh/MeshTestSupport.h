#pragma once
// A device that records the buffer calls meshes make, and a fixture that installs it and
// restores the capabilities and the vertex formats' declarations afterwards.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexChannelsLayout.h"

class RecordingMeshDevice : public GfxDeviceNull
{
public:
    struct Update
    {
        const void* buffer;
        bool index;
        std::vector<uint8_t> bytes;
        GfxBufferUsage usage;
    };
    ~RecordingMeshDevice() override;
    IndexBuffer* CreateIndexBuffer() override;
    void UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size, const void* data) override;
    void DeleteIndexBuffer(IndexBuffer* buffer) override;
    VertexBuffer* CreateVertexBuffer() override;
    void UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount, size_t size,
                            const void* data) override;
    void DeleteVertexBuffer(VertexBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override;

    std::vector<Update> updates;
    std::vector<VertexChannelsLayout> declarations;
    int deletedBuffers = 0;

private:
    std::vector<GfxBuffer*> m_Buffers;
    std::vector<uint8_t> m_DeclarationTokens = std::vector<uint8_t>(64);
};

class MeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    Mesh& NewMesh();
    void DestroyMesh(Mesh& mesh);
    // A mesh of the given positions (x = i, y = 2i, z = 0) and one triangle submesh.
    Mesh& MeshWithVertices(uint32_t count);

    RecordingMeshDevice* device = nullptr;

private:
    std::vector<Object*> m_Objects;
    GraphicsCaps m_Caps;
    GfxDevice* m_Previous = nullptr;
};
