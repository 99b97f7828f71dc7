#pragma once
// Plane of the scripting API: the points p with Dot(m_Normal, p) + m_Distance = 0.
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Plane
{
    Vector3 m_Normal;
    float m_Distance = 0.0f;
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Plane)
