#include "ScriptAPI/GameObject.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
ORVEX_SCRIPT_CLASS(Component, "OrvexEngine.dll", "OrvexEngine", "Component", Object, kTypeAttributePublic) {}

ORVEX_SCRIPT_CLASS(GameObject, "OrvexEngine.dll", "OrvexEngine", "GameObject", Object,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}

void DefineGameObjectClasses()
{
    Component::StaticClass();
    GameObject::StaticClass();
}
} // namespace OrvexEngine
