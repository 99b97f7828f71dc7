#include "Runtime/GI/FlareManager.h"
#include <algorithm>

float StepFlareVisibility(float value, float target, float fadeSpeed, float deltaTime)
{
    const float rise = fadeSpeed * deltaTime;
    const float fall = rise * 0.5f;
    if (target > value)
        return std::min(value + rise, 1.0f);
    if (target < value)
        return std::max(value - fall, 0.0f);
    return value;
}

int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Flares.size(); ++i)
        if (!m_Flares[i].inUse)
        {
            m_Flares[i] = FlareEntry();
            for (auto& camera : m_CameraBrightness)
                camera.second[i] = 0.0f;
            return int(i);
        }
    m_Flares.push_back(FlareEntry());
    for (auto& camera : m_CameraBrightness)
        camera.second.push_back(0.0f);
    return int(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int handle, InstanceID flare, const Vector3f& position, bool directional,
                               float strength, const ColorRGBAf& color, float fadeSpeed, uint32_t ignoreLayers)
{
    if (handle < 0 || size_t(handle) >= m_Flares.size())
        return;
    FlareEntry& entry = m_Flares[size_t(handle)];
    entry.flare = flare;
    entry.position = position;
    entry.directional = directional;
    entry.strength = strength;
    entry.color = color;
    entry.fadeSpeed = fadeSpeed;
    entry.ignoreLayers = ignoreLayers;
}

void FlareManager::DeleteFlare(int handle)
{
    if (handle >= 0 && size_t(handle) < m_Flares.size())
        m_Flares[size_t(handle)].inUse = false;
}

void FlareManager::AddCamera(const Camera& camera)
{
    m_CameraBrightness[&camera].assign(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(const Camera& camera)
{
    m_CameraBrightness.erase(&camera);
}

void FlareManager::StepVisibility(const Camera& camera, const std::vector<float>& targets, float deltaTime)
{
    auto found = m_CameraBrightness.find(&camera);
    if (found == m_CameraBrightness.end())
        return;
    std::vector<float>& values = found->second;
    for (size_t i = 0; i < m_Flares.size() && i < values.size(); ++i)
        if (m_Flares[i].inUse)
            values[i] = StepFlareVisibility(values[i], i < targets.size() ? targets[i] : 0.0f, m_Flares[i].fadeSpeed,
                                            deltaTime);
}

const std::vector<float>* FlareManager::GetVisibility(const Camera& camera) const
{
    auto found = m_CameraBrightness.find(&camera);
    return found != m_CameraBrightness.end() ? &found->second : nullptr;
}

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    return manager;
}
