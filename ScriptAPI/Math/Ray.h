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
};

} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_STRUCT(OrvexEngine::Ray)
