#include "Runtime/Scripting/Bindings/GizmosNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
void GizmosDrawLine(const OrvexEngine::Vector3&, const OrvexEngine::Vector3&)
{
}

void GizmosDrawSphere(const OrvexEngine::Vector3&, float)
{
}

void GizmosDrawCube(const OrvexEngine::Vector3&, const OrvexEngine::Vector3&)
{
}

void GizmosSetColor(const OrvexEngine::Color&)
{
}
} // namespace

void RegisterGizmosNatives()
{
    RegisterInternalCall("OrvexEngine.Gizmos::INTERNAL_CALL_DrawLine", &GizmosDrawLine);
    RegisterInternalCall("OrvexEngine.Gizmos::INTERNAL_CALL_DrawSphere", &GizmosDrawSphere);
    RegisterInternalCall("OrvexEngine.Gizmos::INTERNAL_CALL_DrawCube", &GizmosDrawCube);
    RegisterInternalCall("OrvexEngine.Gizmos::INTERNAL_set_color", &GizmosSetColor);
}
