#pragma once
// Half line of the scripting API: origin + direction * t for t >= 0. Scripts get rays from
// engine members (cameras); there is no script-side constructor.
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
struct Ray
{
    Vector3 m_Origin;
    Vector3 m_Direction;

    Vector3 get_origin() const { return m_Origin; }
    Vector3 get_direction() const { return m_Direction; }
    Vector3 GetPoint(float distance) const { return m_Origin + m_Direction * distance; }
    // "Origin: (x, y, z), Dir: (x, y, z)".
    ScriptString ToString() const;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Ray)
