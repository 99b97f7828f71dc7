#include "ScriptAPI/Modules/GUILayer.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<Ref<ScriptingObject>(ScriptingObject*, const Vector3&)> gHitTest(
    "OrvexEngine.GUILayer::INTERNAL_CALL_HitTest(OrvexEngine.GUILayer,OrvexEngine.Vector3&)");
} // namespace

Ref<GUIElement> GUILayer::HitTest(const Vector3& screenPosition)
{
    return INTERNAL_CALL_HitTest(this, screenPosition);
}

Ref<GUIElement> GUILayer::INTERNAL_CALL_HitTest(GUILayer* self, const Vector3& screenPosition)
{
    return RefAs<GUIElement>(gHitTest(self, screenPosition));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::GUILayer, "OrvexEngine.dll", "OrvexEngine", "GUILayer", OrvexEngine::Behaviour,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(HitTest);
}
