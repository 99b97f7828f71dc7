#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "Services/Managed/Core/ManagerConfigurations.h"
#include "Services/Managed/Core/ManagerErrors.h"

namespace kvinternal
{
void ThrowNoModuleIdentifier(size_t activeModules)
{
    throw ArgumentException(ScriptString("There are " + std::to_string(activeModules) +
                                         " modules registered, but no module identifier has been provided"));
}

Ref<OrvexEngine::Component> CreatePersistentComponent(const std::string& gameObjectName, ScriptingClass* klass)
{
    Ref<OrvexEngine::GameObject> gameObject = NewScriptObject<OrvexEngine::GameObject>(ScriptString(gameObjectName));
    Ref<OrvexEngine::Component> component = gameObject->AddComponent(klass);
    OrvexEngine::Object::DontDestroyOnLoad(gameObject);
    return component;
}

void DestroyComponentObject(OrvexEngine::MonoBehaviour& component)
{
    Ref<OrvexEngine::GameObject> gameObject = component.get_gameObject();
    if (!gameObject)
        return;
    gameObject->set_name(ScriptString(""));
    OrvexEngine::Object::Destroy(gameObject);
}

bool IsScriptObjectAlive(const ScriptingObject* object)
{
    return ScriptObjectIsAlive(object);
}
} // namespace kvinternal
