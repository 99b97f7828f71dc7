#pragma once
// The kit's run-time objects: systems (with the output slots the solver writes through),
// probe sets and cube maps, and the inputs the host sets on them.
#include <cstdint>
#include "Platform/GIKit/GeoGuid.h"

namespace Enlighten
{
struct InputWorkspace;
struct RadCubeMapCore;
struct RadProbeSetCore;
struct RadSystemCore;
struct VisibilityData;
class IGpuTexture;

const int32_t kSystemOutputCount = 5;

// The light's attenuation at sixteen normalised distances (table order, falling distance).
struct LightFalloffTable
{
    float values[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
};

// A light as the solver takes it; colour is linear.
struct InputLight
{
    int32_t type; // 0 spot, 1 point, 2 directional, -1 none
    float position[4];
    float direction[4];
    float color[4];
    int32_t reserved;
    float range;
    float outerAngle; // radians, spots only
    float innerAngle;
    const LightFalloffTable* falloff;
};

// The albedo and emission images a system is lit with (the core's albedo size × 4 bytes each);
// emission texels are RGBM over emissionScale (RGBM.h).
struct SystemAlbedoData
{
    int32_t blockSize;
    int32_t version;
    int32_t flags;
    const uint8_t* albedo;
    const uint8_t* emission;
    float emissionScale;
};

class BaseSystem
{
public:
    BaseSystem(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility);
    virtual ~BaseSystem() {}
    BaseSystem(const BaseSystem&) = delete;
    BaseSystem& operator=(const BaseSystem&) = delete;

    const Geo::GeoGuid& GetId() const { return m_Id; }
    const RadSystemCore* GetCore() const { return m_Core; }
    const InputWorkspace* GetInputWorkspace() const { return m_Workspace; }
    const Geo::GeoGuid& GetEnvironmentId() const { return m_EnvironmentId; }
    const SystemAlbedoData& GetAlbedoData() const { return m_Albedo; }
    void SetEnvironmentId(const Geo::GeoGuid& id) { m_EnvironmentId = id; }
    void SetAlbedoData(const SystemAlbedoData& data) { m_Albedo = data; }

protected:
    Geo::GeoGuid m_Id;
    const RadSystemCore* m_Core;
    const InputWorkspace* m_Workspace;
    const VisibilityData* m_Visibility;
    Geo::GeoGuid m_EnvironmentId;
    SystemAlbedoData m_Albedo;
};

// A system solved on the CPU. By default its outputs live in memory of its own; a host
// subclass places them elsewhere (in textures) through the output slots.
class CpuSystem : public BaseSystem
{
public:
    CpuSystem(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility);
    ~CpuSystem() override;

    // Storage for the output (output width × height × 4 bytes); null when none can be had.
    virtual uint8_t* AllocateOutput(int32_t index);
    virtual uint8_t* GetOutputPointer(int32_t index);
    virtual int32_t GetOutputPitch(int32_t index);
    virtual void SetOutputWritten(int32_t index, bool written);
    // Called once the solver's writes of a frame are done.
    virtual void CommitOutputs();

    bool IsOutputWritten(int32_t index) const { return index >= 0 && index < kSystemOutputCount && m_Written[index]; }
    int32_t GetOutputWidth() const;
    int32_t GetOutputHeight() const;
    // Outputs committed so far (for checks).
    int32_t GetCommitCount() const { return m_Commits; }

protected:
    uint8_t m_Written[kSystemOutputCount] = {};

private:
    uint8_t* m_Own[kSystemOutputCount] = {};
    int32_t m_Commits = 0;
};

// Writes each probe's L1 lighting (4 coefficients × red, green, blue floats) into output.
class BaseProbeSet
{
public:
    BaseProbeSet(const RadProbeSetCore* core, int32_t outputType, float* output);
    const Geo::GeoGuid& GetId() const;
    const RadProbeSetCore* GetCore() const { return m_Core; }
    int32_t GetProbeCount() const;
    float* GetOutput() const { return m_Output; }
    void SetEnvironmentId(const Geo::GeoGuid& id) { m_EnvironmentId = id; }
    const Geo::GeoGuid& GetEnvironmentId() const { return m_EnvironmentId; }
    // Read and cleared by the host after each update.
    bool TakeUpdated()
    {
        const bool updated = m_Updated;
        m_Updated = false;
        return updated;
    }
    void MarkUpdated() { m_Updated = true; }

private:
    const RadProbeSetCore* m_Core;
    int32_t m_OutputType;
    float* m_Output;
    Geo::GeoGuid m_EnvironmentId = {};
    bool m_Updated = false;
};

class BaseCubeMap
{
public:
    BaseCubeMap(const RadCubeMapCore* core, IGpuTexture* texture);
    ~BaseCubeMap();
    BaseCubeMap(const BaseCubeMap&) = delete;
    BaseCubeMap& operator=(const BaseCubeMap&) = delete;
    const Geo::GeoGuid& GetId() const;
    IGpuTexture* GetTexture() const { return m_Texture; }
    int32_t GetFaceWidth() const;
    void SetEnvironmentId(const Geo::GeoGuid& id) { m_EnvironmentId = id; }

private:
    const RadCubeMapCore* m_Core;
    IGpuTexture* m_Texture;
    Geo::GeoGuid m_EnvironmentId = {};
};
} // namespace Enlighten
