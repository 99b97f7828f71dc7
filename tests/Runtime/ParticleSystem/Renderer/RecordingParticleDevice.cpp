#include "RecordingParticleDevice.h"
#include <cstring>
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

namespace
{
class RecordingVBO : public DynamicVBO
{
public:
    explicit RecordingVBO(RecordingParticleDevice& device) : m_Device(device) {}

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, GfxPrimitiveType topology,
                  void** outVertices, uint16_t** outIndices) override
    {
        if (m_Device.chunksTaken++ >= m_Device.refuseFrom)
            return false;
        m_Open = RecordedChunk();
        m_Open.stride = stride;
        m_Open.topology = topology;
        m_Vertices.assign(size_t(stride) * maxVertices, 0);
        m_Indices.assign(maxIndices, 0);
        *outVertices = m_Vertices.data();
        if (outIndices != nullptr)
            *outIndices = maxIndices > 0 ? m_Indices.data() : nullptr;
        return true;
    }
    void ReleaseChunk(uint32_t vertexCount, uint32_t indexCount) override
    {
        m_Open.vertexCount = vertexCount;
        m_Open.indexCount = indexCount;
        m_Open.vertices.assign(m_Vertices.begin(), m_Vertices.begin() + size_t(m_Open.stride) * vertexCount);
    }
    void DrawChunk(const ChannelAssigns&, VertexDeclaration*) override
    {
        m_Open.viewAtDraw = m_Device.GetViewMatrix();
        m_Device.draws.push_back(m_Open);
    }

private:
    RecordingParticleDevice& m_Device;
    RecordedChunk m_Open;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};
} // namespace

DynamicVBO* RecordingParticleDevice::CreateDynamicVBO()
{
    return new RecordingVBO(*this);
}

ScopedRecordingParticleDevice::ScopedRecordingParticleDevice()
    : m_Device(new RecordingParticleDevice()), m_Previous(ActiveGraphicsDeviceUnchecked())
{
    SetActiveGraphicsDevice(m_Device);
}

ScopedRecordingParticleDevice::~ScopedRecordingParticleDevice()
{
    SetActiveGraphicsDevice(m_Previous);
    delete m_Device;
}
