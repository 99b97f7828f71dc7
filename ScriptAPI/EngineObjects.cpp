#include "ScriptAPI/EngineObjects.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<ScriptString(const ScriptingObject*)> gGetName("OrvexEngine.Object::get_name");
InternalCallBinding<bool(const ScriptingObject*)> gGetEnabled("OrvexEngine.Behaviour::get_enabled");
InternalCallBinding<void(ScriptingObject*, bool)> gSetEnabled("OrvexEngine.Behaviour::set_enabled");
} // namespace

ScriptString Object::get_name() const
{
    return gGetName(this);
}

bool Behaviour::get_enabled() const
{
    return gGetEnabled(this);
}

void Behaviour::set_enabled(bool enabled)
{
    gSetEnabled(this, enabled);
}

ORVEX_SCRIPT_CLASS_KINDS(Object, "OrvexEngine.dll", "OrvexEngine", "Object", ScriptingObject, kTypeAttributePublic,
                         kClassKindEngineObject)
{
    ORVEX_METHOD(GetInstanceID);
    ORVEX_METHOD(get_name);
}

ORVEX_SCRIPT_CLASS(Component, "OrvexEngine.dll", "OrvexEngine", "Component", Object, kTypeAttributePublic) {}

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

ORVEX_SCRIPT_CLASS(GameObject, "OrvexEngine.dll", "OrvexEngine", "GameObject", Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

ORVEX_SCRIPT_CLASS(Transform, "OrvexEngine.dll", "OrvexEngine", "Transform", Component, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(TextAsset, "OrvexEngine.dll", "OrvexEngine", "TextAsset", Object, kTypeAttributePublic) {}

void DefineEngineObjectClasses()
{
    Object::StaticClass();
    Component::StaticClass();
    Behaviour::StaticClass();
    MonoBehaviour::StaticClass();
    ScriptableObject::StaticClass();
    GameObject::StaticClass();
    Transform::StaticClass();
    TextAsset::StaticClass();
}
} // namespace OrvexEngine
