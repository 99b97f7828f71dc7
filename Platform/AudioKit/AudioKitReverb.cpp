#include "Platform/AudioKit/AudioKitReverb.h"
#include <algorithm>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
Result Reverb::setActive(bool active)
{
    m_Active = active;
    return kOk;
}

Result Reverb::getActive(bool* active)
{
    if (active)
        *active = m_Active;
    return kOk;
}

Result Reverb::set3DAttributes(const Vector* position, float minDistance, float maxDistance)
{
    if (minDistance < 0 || maxDistance < minDistance)
        return kErrInvalidParam;
    if (position)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOk;
}

Result Reverb::setProperties(const ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    m_Properties = *properties;
    return kOk;
}

Result Reverb::getProperties(ReverbProperties* properties)
{
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = m_Properties;
    return kOk;
}

Result Reverb::release()
{
    SystemState& state = *m_System->GetState();
    std::lock_guard<std::recursive_mutex> guard(state.lock);
    state.reverbs.erase(std::remove(state.reverbs.begin(), state.reverbs.end(), this), state.reverbs.end());
    delete this;
    return kOk;
}
} // namespace AudioKit
