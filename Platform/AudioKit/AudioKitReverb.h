#pragma once
// A reverb zone of the kit: it accepts its settings and keeps them; the mix adds no reverb.
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class Reverb
{
public:
    Result setActive(bool active);
    Result getActive(bool* active);
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result release();

private:
    friend class System;
    explicit Reverb(System* system) : m_System(system) {}
    System* m_System;
    bool m_Active = false;
    Vector m_Position = {0, 0, 0};
    float m_MinDistance = 0, m_MaxDistance = 0;
    ReverbProperties m_Properties = {};
};
} // namespace AudioKit
