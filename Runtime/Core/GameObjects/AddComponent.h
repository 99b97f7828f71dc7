#pragma once
// Adding components with their required components and the rules of ComponentRequirements,
// the removal check, and creating game objects with components given by class name.
// Every refusal leaves the game object unchanged and puts one message in the error text.
#include <string>

class ScriptingClass;
typedef ScriptingClass* ScriptingClassPtr;

namespace Orvex
{
class Component;
class GameObject;
} // namespace Orvex

// The requested component, or null. The planned required components are created first.
Orvex::Component* AddComponentWithRequirements(Orvex::GameObject& gameObject, int classID,
                                               ScriptingClassPtr scriptClass, std::string* error);
// A leading "OrvexEngine." is stripped.
Orvex::Component* AddComponentByName(Orvex::GameObject& gameObject, const char* className, std::string* error);
// Names end with null; each failure is logged with its text.
void AddComponentsByName(Orvex::GameObject& gameObject, const char* firstClassName, ...);
Orvex::GameObject& CreateGameObjectWithComponents(const char* name, const char* firstClassName, ...);
Orvex::GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags,
                                                 const char* firstClassName, ...);
// Creates and attaches one component, without planning.
Orvex::Component* AddComponentInternal(Orvex::GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                       std::string* error);
bool CanRemoveComponent(Orvex::Component& component, std::string* error);
