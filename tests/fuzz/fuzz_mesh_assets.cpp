// Stored meshes through the read passes. The first byte picks the pass (bits 0-1: native,
// byte-swapped, layout-tolerant over the mesh's own tree, layout-tolerant swapped); the rest
// is the mesh's stored data.
// Invariants: reads never leave the data; a mesh that keeps geometry has vertex bytes of the
// size its layout gives, submeshes inside its index bytes and indices below its vertex count;
// uploads, bounds, triangles, normals and a compressed write stay inside the mesh's bytes.
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Shaders/GraphicsLibraryRegistration.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
// Reads every byte it is given, so an upload past the mesh's bytes shows.
class TouchingDevice : public GfxDeviceNull
{
public:
    void UpdateVertexBuffer(VertexBuffer*, GfxBufferUsage, int, size_t size, const void* data) override
    {
        Touch(data, size);
    }
    void UpdateIndexBuffer(IndexBuffer*, GfxBufferUsage, size_t size, const void* data) override { Touch(data, size); }
    uint32_t sum = 0;

private:
    void Touch(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            sum += bytes[i];
    }
};

struct Setup
{
    TouchingDevice device;
    TypeTree tree;
    Setup()
    {
        RegisterGraphicsLibrary();
        Object::InitializeAllClasses();
        SetActiveGraphicsDevice(&device);
        Object* mesh = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
        TypeTreeBuildTransfer builder(tree, 0);
        mesh->VirtualRedirectTransfer(builder);
        DestroySingleObject(mesh);
    }
};

void CheckMesh(Mesh& mesh)
{
    const VertexData& vertices = mesh.GetVertexData();
    if (vertices.GetDataPtr() != nullptr)
    {
        VertexData relaid;
        uint32_t masks[4];
        VertexChannelFormat16 formats[kShaderChannelCount];
        vertices.GetStreamMasks(masks);
        vertices.GetChannelFormats(formats);
        relaid.UpdateLayout(vertices.GetVertexCount(), vertices.GetChannelMask(), 0, masks, formats);
        FuzzCheck(relaid.GetDataSize() == vertices.GetDataSize(), "vertex bytes fit the layout");
    }
    const dynamic_array<uint8_t>& bytes = mesh.GetIndexBuffer();
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
    {
        const SubMesh& sub = mesh.GetSubMesh(i);
        FuzzCheck(uint64_t(sub.firstByte) + uint64_t(sub.indexCount) * 2 <= bytes.size(), "submesh inside the indices");
        const uint16_t* indices = reinterpret_cast<const uint16_t*>(bytes.data() + sub.firstByte);
        for (uint32_t k = 0; k < sub.indexCount; ++k)
            FuzzCheck(indices[k] < mesh.GetVertexCount(), "index below the vertex count");
    }
    mesh.AfterLoad(AfterLoadMode::LoadedFromFile);
    MeshBuffers buffers;
    mesh.GetMeshBuffers(buffers, 0xFF, nullptr, 0);
    mesh.SetIsReadable(true);
    mesh.RecalculateBounds();
    dynamic_array<uint32_t> triangles;
    mesh.GetAllTriangles(triangles);
    if (mesh.GetVertexCount() <= 4096)
        mesh.RecalculateNormals();
    mesh.SetMeshCompression(uint8_t(1 + mesh.GetVertexCount() % 3));
    dynamic_array<uint8_t> written;
    StreamWriteTransfer writer(written, 0);
    mesh.VirtualRedirectTransfer(writer);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup* setup = new Setup();
    if (size == 0)
        return 0;
    Object* object = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
    ReadStoredObjectForFuzz(*object, data, size, setup->tree);
    CheckMesh(*static_cast<Mesh*>(object));
    DestroySingleObject(object);
    return 0;
}
