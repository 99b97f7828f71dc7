#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"
#include <algorithm>
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

RecordingMeshDevice::~RecordingMeshDevice()
{
    // The default streams are this device's own buffers too.
    ReleaseBaseResources();
    for (GfxBuffer* buffer : m_Buffers)
        delete buffer;
}

IndexBuffer* RecordingMeshDevice::CreateIndexBuffer()
{
    IndexBuffer* buffer = new IndexBuffer();
    m_Buffers.push_back(buffer);
    return buffer;
}

void RecordingMeshDevice::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size,
                                           const void* data)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    updates.push_back({buffer, true, std::vector<uint8_t>(bytes, bytes + size), usage});
}

void RecordingMeshDevice::DeleteIndexBuffer(IndexBuffer* buffer)
{
    ++deletedBuffers;
    m_Buffers.erase(std::remove(m_Buffers.begin(), m_Buffers.end(), buffer), m_Buffers.end());
    delete buffer;
}

VertexBuffer* RecordingMeshDevice::CreateVertexBuffer()
{
    VertexBuffer* buffer = new VertexBuffer();
    m_Buffers.push_back(buffer);
    return buffer;
}

void RecordingMeshDevice::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int, size_t size,
                                             const void* data)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    updates.push_back({buffer, false, std::vector<uint8_t>(bytes, bytes + size), usage});
}

void RecordingMeshDevice::DeleteVertexBuffer(VertexBuffer* buffer)
{
    ++deletedBuffers;
    m_Buffers.erase(std::remove(m_Buffers.begin(), m_Buffers.end(), buffer), m_Buffers.end());
    delete buffer;
}

VertexDeclaration* RecordingMeshDevice::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    declarations.push_back(layout);
    // A distinct token per call; the mesh code never looks inside.
    return reinterpret_cast<VertexDeclaration*>(&m_DeclarationTokens[declarations.size() % 64]);
}

void MeshTest::SetUpTestSuite()
{
    Object::InitializeAllClasses();
}

void MeshTest::SetUp()
{
    m_Caps = GetGraphicsCaps();
    m_Previous = ActiveGraphicsDeviceUnchecked();
    device = new RecordingMeshDevice();
    SetActiveGraphicsDevice(device);
    GetMeshVertexFormatManager().ClearDeclarations();
}

void MeshTest::TearDown()
{
    for (Object* object : m_Objects)
        DestroySingleObject(object);
    m_Objects.clear();
    GetMeshVertexFormatManager().ClearDeclarations();
    SetActiveGraphicsDevice(m_Previous);
    delete device;
    device = nullptr;
    GetGraphicsCaps() = m_Caps;
}

Mesh& MeshTest::NewMesh()
{
    m_Objects.push_back(Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default));
    return *static_cast<Mesh*>(m_Objects.back());
}

void MeshTest::DestroyMesh(Mesh& mesh)
{
    m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), &mesh), m_Objects.end());
    DestroySingleObject(&mesh);
}

Mesh& MeshTest::MeshWithVertices(uint32_t count)
{
    Mesh& mesh = NewMesh();
    std::vector<Vector3f> positions;
    for (uint32_t i = 0; i < count; ++i)
        positions.push_back(Vector3f(float(i), float(2 * i), 0));
    mesh.SetVertices(positions.data(), count);
    return mesh;
}
