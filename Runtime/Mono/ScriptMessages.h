#pragma once
// Calls of script methods by name: after a delay or at a rate on one script component,
// on every script component of a game object, and down a game object's hierarchy.
#include <string>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class MonoBehaviour;
class Object;
namespace Orvex
{
class GameObject;
}

// Raises the engine's script exception for a repeat rate it refuses.
void InvokeByNameDelayed(MonoBehaviour& component, ManagedObject methodName, float time, float repeatRate);
// The same with the name as UTF-8; false when the rate was refused (nothing is scheduled).
bool ScheduleInvokeByName(MonoBehaviour& component, const std::string& methodName, float time, float repeatRate);
void InvokeByNameCallback(Object* object, void* userData);
bool SendMessageToGameObject(Orvex::GameObject& gameObject, const char* methodName, const ScriptValue& argument);
bool BroadcastMessageToHierarchy(Orvex::GameObject& gameObject, const char* methodName, const ScriptValue& argument);
bool SendMessageEntry(Orvex::GameObject& gameObject, const std::string& methodName, const ScriptValue& argument);
bool BroadcastMessageEntry(Orvex::GameObject& gameObject, const std::string& methodName, const ScriptValue& argument);
