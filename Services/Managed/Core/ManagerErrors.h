#pragma once
// What the manager base shares across its instantiations.
#include <cstddef>
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class Component;
class MonoBehaviour;
}
class ScriptingClass;

namespace kvinternal
{
// ArgumentException: "There are <count> modules registered, but no module identifier has
// been provided".
[[noreturn]] void ThrowNoModuleIdentifier(size_t activeModules);
// A persistent game object of that name carrying a new component of the class.
Ref<OrvexEngine::Component> CreatePersistentComponent(const std::string& gameObjectName, ScriptingClass* klass);
// Renames the component's game object to "" and destroys it.
void DestroyComponentObject(OrvexEngine::MonoBehaviour& component);
bool IsScriptObjectAlive(const ScriptingObject* object);
} // namespace kvinternal
