#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"

AtlasedSystem::AtlasedSystem(const Enlighten::RadSystemCore* core, const Enlighten::InputWorkspace* workspace,
                             const Enlighten::VisibilityData* visibility)
    : Enlighten::CpuSystem(core, workspace, visibility)
{
}

AtlasedSystem::~AtlasedSystem()
{
    for (int32_t i = 0; i < Enlighten::kSystemOutputCount; ++i)
    {
        if (m_Outputs[i] && m_Atlas)
            m_Atlas->useCount.fetch_sub(1);
        m_Outputs[i] = nullptr;
        m_Pitches[i] = 0;
        m_Written[i] = 0;
    }
}

uint8_t* AtlasedSystem::AllocateOutput(int32_t index)
{
    if (index < 0 || index >= Enlighten::kSystemOutputCount)
        return nullptr;
    EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager();
    if (manager == nullptr)
        return nullptr;
    // A repeated request keeps the one place (and the one count) it has.
    if (m_Outputs[index])
        return m_Outputs[index];
    m_Pitches[index] = manager->GetAtlasRowBytes(GetId());
    GIAtlasTextures* atlas = nullptr;
    m_Outputs[index] = manager->PlaceSystemOutput(GetId(), index, atlas);
    if (m_Outputs[index])
        m_Atlas = atlas;
    return m_Outputs[index];
}

uint8_t* AtlasedSystem::GetOutputPointer(int32_t index)
{
    return index >= 0 && index < Enlighten::kSystemOutputCount ? m_Outputs[index] : nullptr;
}

int32_t AtlasedSystem::GetOutputPitch(int32_t index)
{
    return index >= 0 && index < Enlighten::kSystemOutputCount ? m_Pitches[index] : 0;
}

void AtlasedSystem::SetOutputWritten(int32_t index, bool written)
{
    Enlighten::CpuSystem::SetOutputWritten(index, written);
}

void AtlasedSystem::CommitOutputs()
{
    for (int32_t i = 0; i < Enlighten::kSystemOutputCount; ++i)
    {
        if (!m_Written[i])
            continue;
        m_Written[i] = 0;
        if (m_Atlas)
            m_Atlas->dirty[AtlasTextureOfOutput(i)] = 1;
    }
}
