#include "Platform/GIKit/Systems.h"
#include <cstring>
#include "Platform/GIKit/GeoMemory.h"
#include "Platform/GIKit/GpuTexture.h"
#include "Platform/GIKit/PrecomputedData.h"

namespace Enlighten
{
BaseSystem::BaseSystem(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility)
    : m_Id(core ? core->header.systemId : Geo::GeoGuid{}), m_Core(core), m_Workspace(workspace),
      m_Visibility(visibility), m_EnvironmentId{}, m_Albedo{}
{
}

CpuSystem::CpuSystem(const RadSystemCore* core, const InputWorkspace* workspace, const VisibilityData* visibility)
    : BaseSystem(core, workspace, visibility)
{
}

CpuSystem::~CpuSystem()
{
    for (uint8_t*& output : m_Own)
    {
        Geo::GeoAlignedFree(output);
        output = nullptr;
    }
}

int32_t CpuSystem::GetOutputWidth() const
{
    int32_t width = 0, height = 0;
    return GetOutputSize(m_Core, width, height) ? width : 0;
}

int32_t CpuSystem::GetOutputHeight() const
{
    int32_t width = 0, height = 0;
    return GetOutputSize(m_Core, width, height) ? height : 0;
}

uint8_t* CpuSystem::AllocateOutput(int32_t index)
{
    if (index < 0 || index >= kSystemOutputCount)
        return nullptr;
    if (!m_Own[index])
    {
        const size_t bytes = size_t(GetOutputWidth()) * size_t(GetOutputHeight()) * 4;
        m_Own[index] = static_cast<uint8_t*>(Geo::GeoAlignedMalloc(bytes, 16));
        if (m_Own[index])
            std::memset(m_Own[index], 0, bytes);
    }
    return m_Own[index];
}

uint8_t* CpuSystem::GetOutputPointer(int32_t index)
{
    return index >= 0 && index < kSystemOutputCount ? m_Own[index] : nullptr;
}

int32_t CpuSystem::GetOutputPitch(int32_t index)
{
    return index >= 0 && index < kSystemOutputCount && m_Own[index] ? GetOutputWidth() * 4 : 0;
}

void CpuSystem::SetOutputWritten(int32_t index, bool written)
{
    if (index >= 0 && index < kSystemOutputCount)
        m_Written[index] = written ? 1 : 0;
}

void CpuSystem::CommitOutputs()
{
    for (uint8_t& written : m_Written)
        written = 0;
    ++m_Commits;
}

BaseProbeSet::BaseProbeSet(const RadProbeSetCore* core, int32_t outputType, float* output)
    : m_Core(core), m_OutputType(outputType), m_Output(output)
{
}

const Geo::GeoGuid& BaseProbeSet::GetId() const
{
    return m_Core->header.probeSetId;
}

int32_t BaseProbeSet::GetProbeCount() const
{
    return m_Core->header.probeCount > 0 ? m_Core->header.probeCount : 0;
}

BaseCubeMap::BaseCubeMap(const RadCubeMapCore* core, IGpuTexture* texture) : m_Core(core), m_Texture(texture) {}

BaseCubeMap::~BaseCubeMap()
{
    if (m_Texture)
        m_Texture->Release();
}

const Geo::GeoGuid& BaseCubeMap::GetId() const
{
    return m_Core->cubeMapId;
}

int32_t BaseCubeMap::GetFaceWidth() const
{
    return m_Core->faceWidth;
}
} // namespace Enlighten
