#include "ScriptAPI/Behaviour.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<bool(const ScriptingObject*)> gGetEnabled("OrvexEngine.Behaviour::get_enabled");
InternalCallBinding<void(ScriptingObject*, bool)> gSetEnabled("OrvexEngine.Behaviour::set_enabled");
} // namespace

bool Behaviour::get_enabled() const
{
    return gGetEnabled(this);
}

void Behaviour::set_enabled(bool enabled)
{
    gSetEnabled(this, enabled);
}

ORVEX_SCRIPT_CLASS(Behaviour, "OrvexEngine.dll", "OrvexEngine", "Behaviour", Component, kTypeAttributePublic)
{
    ORVEX_METHOD(get_enabled);
    ORVEX_METHOD(set_enabled);
}

ORVEX_SCRIPT_CLASS(MonoBehaviour, "OrvexEngine.dll", "OrvexEngine", "MonoBehaviour", Behaviour, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(ScriptableObject, "OrvexEngine.dll", "OrvexEngine", "ScriptableObject", Object,
                   kTypeAttributePublic)
{
}

void DefineBehaviourClasses()
{
    Behaviour::StaticClass();
    MonoBehaviour::StaticClass();
    ScriptableObject::StaticClass();
}
} // namespace OrvexEngine
