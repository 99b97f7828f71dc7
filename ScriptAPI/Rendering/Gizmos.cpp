#include "ScriptAPI/Rendering/Gizmos.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_GIZMOS_CALL(name) "OrvexEngine.Gizmos::" name

InternalCallBinding<void(const Vector3&, const Vector3&)> gDrawLine(
    ORVEX_GIZMOS_CALL("INTERNAL_CALL_DrawLine(OrvexEngine.Vector3&,OrvexEngine.Vector3&)"));
InternalCallBinding<void(const Vector3&, float)> gDrawSphere(
    ORVEX_GIZMOS_CALL("INTERNAL_CALL_DrawSphere(OrvexEngine.Vector3&,System.Single)"));
InternalCallBinding<void(const Vector3&, const Vector3&)> gDrawCube(
    ORVEX_GIZMOS_CALL("INTERNAL_CALL_DrawCube(OrvexEngine.Vector3&,OrvexEngine.Vector3&)"));
InternalCallBinding<void(const Color&)> gSetColor(ORVEX_GIZMOS_CALL("INTERNAL_set_color(OrvexEngine.Color&)"));
} // namespace

void Gizmos::DrawLine(const Vector3& from, const Vector3& to)
{
    INTERNAL_CALL_DrawLine(from, to);
}

void Gizmos::DrawSphere(const Vector3& center, float radius)
{
    INTERNAL_CALL_DrawSphere(center, radius);
}

void Gizmos::DrawCube(const Vector3& center, const Vector3& size)
{
    INTERNAL_CALL_DrawCube(center, size);
}

void Gizmos::set_color(const Color& value)
{
    INTERNAL_set_color(value);
}

void Gizmos::INTERNAL_CALL_DrawLine(const Vector3& from, const Vector3& to)
{
    gDrawLine(from, to);
}

void Gizmos::INTERNAL_CALL_DrawSphere(const Vector3& center, float radius)
{
    gDrawSphere(center, radius);
}

void Gizmos::INTERNAL_CALL_DrawCube(const Vector3& center, const Vector3& size)
{
    gDrawCube(center, size);
}

void Gizmos::INTERNAL_set_color(const Color& value)
{
    gSetColor(value);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Gizmos, "OrvexEngine.dll", "OrvexEngine", "Gizmos", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
