#include "tests/Runtime/Filters/RendererTestSupport.h"
#include <algorithm>
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

bool RendererTest::s_CreatedMessageHandlers = false;

namespace
{
// A device buffer whose size the recording device sets itself.
template <class Base> class SizedBuffer : public Base
{
public:
    void SetSize(size_t size) { this->m_BufferSize = size; }
};
} // namespace

RendererRecordingDevice::~RendererRecordingDevice()
{
    // The default streams and the dynamic buffer's buffers are this device's own.
    ReleaseBaseResources();
    for (GfxBuffer* buffer : m_OwnBuffers)
        delete buffer;
}

IndexBuffer* RendererRecordingDevice::CreateIndexBuffer()
{
    IndexBuffer* buffer = new SizedBuffer<IndexBuffer>();
    m_OwnBuffers.push_back(buffer);
    return buffer;
}

VertexBuffer* RendererRecordingDevice::CreateVertexBuffer()
{
    VertexBuffer* buffer = new SizedBuffer<VertexBuffer>();
    m_OwnBuffers.push_back(buffer);
    return buffer;
}

void RendererRecordingDevice::DeleteIndexBuffer(IndexBuffer* buffer)
{
    m_OwnBuffers.erase(std::remove(m_OwnBuffers.begin(), m_OwnBuffers.end(), buffer), m_OwnBuffers.end());
    m_Scratch.erase(
        std::remove_if(m_Scratch.begin(), m_Scratch.end(), [&](const auto& s) { return s.first == buffer; }),
        m_Scratch.end());
    RecordingMeshDevice::DeleteIndexBuffer(buffer);
}

void RendererRecordingDevice::DeleteVertexBuffer(VertexBuffer* buffer)
{
    m_OwnBuffers.erase(std::remove(m_OwnBuffers.begin(), m_OwnBuffers.end(), buffer), m_OwnBuffers.end());
    m_Scratch.erase(
        std::remove_if(m_Scratch.begin(), m_Scratch.end(), [&](const auto& s) { return s.first == buffer; }),
        m_Scratch.end());
    RecordingMeshDevice::DeleteVertexBuffer(buffer);
}

void* RendererRecordingDevice::Scratch(GfxBuffer* buffer, size_t offset, size_t size)
{
    if (!dynamicChunks || buffer == nullptr || offset + size > buffer->GetBufferSize())
        return nullptr;
    for (auto& scratch : m_Scratch)
        if (scratch.first == buffer)
        {
            scratch.second.resize(buffer->GetBufferSize());
            return scratch.second.data() + offset;
        }
    m_Scratch.push_back({buffer, std::vector<uint8_t>(buffer->GetBufferSize())});
    return m_Scratch.back().second.data() + offset;
}

void* RendererRecordingDevice::BeginWriteVertices(VertexBuffer* buffer, size_t offset, size_t size)
{
    return Scratch(buffer, offset, size);
}

void* RendererRecordingDevice::BeginWriteIndices(IndexBuffer* buffer, size_t offset, size_t size)
{
    return Scratch(buffer, offset, size);
}

void RendererRecordingDevice::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                          const DrawBuffersRange* ranges, int rangeCount,
                                          VertexDeclaration* declaration, const ChannelAssigns& channels)
{
    for (int i = 0; i < rangeCount; ++i)
        draws.push_back({ranges[i].indexCount, ranges[i].firstIndexByte, ranges[i].topology, streamCount});
    RecordingMeshDevice::DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
}

void RendererRecordingDevice::DrawNullGeometry(GfxPrimitiveType, int, int)
{
    ++nullGeometryDraws;
}

void RendererRecordingDevice::Clear(uint32_t, const ColorRGBAf&, float, int)
{
    ++clears;
}

bool RendererRecordingDevice::IsShaderActive(ShaderType stage) const
{
    if (stage == kShaderHull || stage == kShaderDomain)
        return tessellating;
    return RecordingMeshDevice::IsShaderActive(stage);
}

void RendererRecordingDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask,
                                                   uint32_t stride, VertexDeclaration* declaration,
                                                   uint32_t maxVertices, uint32_t maxIndices,
                                                   GfxPrimitiveType topology)
{
    batchIndexCounts.push_back(maxIndices);
    RecordingMeshDevice::BeginDynamicBatching(channels, channelMask, stride, declaration, maxVertices, maxIndices, topology);
}

void RendererRecordingDevice::SetShaderProperties(const ShaderPropertyBlock& properties)
{
    ++propertyBlocksSet;
    RecordingMeshDevice::SetShaderProperties(properties);
}

void RendererRecordingDevice::UpdateVertexBuffer(VertexBuffer* buffer, GfxBufferUsage usage, int streamCount,
                                                 size_t size, const void* data)
{
    if (data != nullptr)
        RecordingMeshDevice::UpdateVertexBuffer(buffer, usage, streamCount, size, data);
    else if (dynamicChunks)
        static_cast<SizedBuffer<VertexBuffer>*>(buffer)->SetSize(size);
}

void RendererRecordingDevice::UpdateIndexBuffer(IndexBuffer* buffer, GfxBufferUsage usage, size_t size,
                                                const void* data)
{
    if (data != nullptr)
        RecordingMeshDevice::UpdateIndexBuffer(buffer, usage, size, data);
    else if (dynamicChunks)
        static_cast<SizedBuffer<IndexBuffer>*>(buffer)->SetSize(size);
}

bool SetUpRendererClasses()
{
    Object::InitializeAllClasses();
    if (GetMessageHandlers() != nullptr)
        return false;
    {
        CreateMessageHandlers();
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
        Renderer::InitializeClass();
        MeshRenderer::InitializeClass();
        MeshFilter::InitializeClass();
        TrailRenderer::InitializeClass();
        BuildMessageHandlerTable();
    }
    return true;
}

void TearDownRendererClasses(bool createdMessageHandlers)
{
    if (createdMessageHandlers)
        DestroyMessageHandlers();
}

void RendererTest::SetUpTestSuite()
{
    s_CreatedMessageHandlers = SetUpRendererClasses();
}

void RendererTest::TearDownTestSuite()
{
    TearDownRendererClasses(s_CreatedMessageHandlers);
    s_CreatedMessageHandlers = false;
}

void RendererTest::SetUp()
{
    m_Previous = ActiveGraphicsDeviceUnchecked();
    device = new RendererRecordingDevice();
    SetActiveGraphicsDevice(device);
    GetMeshVertexFormatManager().ClearDeclarations();
    CleanupRendererScene();
    Renderer::InitializeClass();
}

void RendererTest::TearDown()
{
    for (auto it = m_GameObjects.rbegin(); it != m_GameObjects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_GameObjects.clear();
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroyObjectImmediate(*it);
    m_Objects.clear();
    Renderer::ProcessUpdateList();
    CleanupRendererScene();
    Renderer::CleanupClass();
    GetMeshVertexFormatManager().ClearDeclarations();
    SetActiveGraphicsDevice(m_Previous);
    delete device;
    device = nullptr;
}

Orvex::GameObject& RendererTest::NewGameObject(const char* name, const char* component1, const char* component2)
{
    Orvex::GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", component1, component2, nullptr);
    m_GameObjects.push_back(&gameObject);
    return gameObject;
}

Object* RendererTest::Keep(Object* object)
{
    m_Objects.push_back(object);
    return object;
}

