#pragma once
// Axis-aligned box of the scripting API, stored as centre and half-size (extents).
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Bounds
{
    Vector3 m_Center;
    // Half sizes; never clamped, so negative extents stay negative.
    Vector3 m_Extents;

    Bounds() = default;
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : m_Center(center), m_Extents(size.x * 0.5f, size.y * 0.5f, size.z * 0.5f)
    {
    }
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Bounds)
