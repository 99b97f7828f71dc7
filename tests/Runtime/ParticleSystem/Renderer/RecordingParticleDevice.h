#pragma once
// The null device with a dynamic buffer that keeps what each drawn chunk held.
#include <cstdint>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceNull.h"

struct RecordedChunk
{
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int topology = -1;
    std::vector<uint8_t> vertices;
    Matrix4x4f viewAtDraw;
};

class RecordingParticleDevice : public GfxDeviceNull
{
public:
    DynamicVBO* CreateDynamicVBO() override;

    std::vector<RecordedChunk> draws;
    int chunksTaken = 0;
    // Chunks refused from this many on.
    int refuseFrom = 1 << 30;
};

// Makes a recording device the active one for the scope.
class ScopedRecordingParticleDevice
{
public:
    ScopedRecordingParticleDevice();
    ~ScopedRecordingParticleDevice();
    RecordingParticleDevice& operator*() { return *m_Device; }
    RecordingParticleDevice* operator->() { return m_Device; }

private:
    RecordingParticleDevice* m_Device;
    GfxDevice* m_Previous;
};
