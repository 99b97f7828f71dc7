#pragma once
// Immediate and delayed destruction of objects, components and whole game object
// hierarchies, and the lookups of game objects and components by tag, class and place in
// the hierarchy.
#include <string>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class Object;

namespace Orvex
{
class Component;
class GameObject;
} // namespace Orvex

// Null does nothing. Refusals are logged as errors and leave the object untouched.
// skipRemovalCheck: destroy a component even when another component needs it.
void DestroyObjectImmediate(Object* object, bool skipRemovalCheck = false);
void DestroyGameObjectHierarchy(Orvex::GameObject& gameObject);
// Destroys the object with DestroyObjectImmediate once the delay has passed.
void DestroyObjectDelayed(Object* object, float delay);
void DestroyObjectDelayedCallback(Object* object, void* userData);

// First match in the active tagged list, or null.
Orvex::GameObject* FindGameObjectWithTag(int tag);

// Depth first in child order; inactive game objects are skipped unless includeInactive.
void GetComponentsInChildren(Orvex::GameObject& gameObject, bool includeInactive, int classID,
                             dynamic_array<Orvex::Component*>& output);
// The same walk with exact class IDs and no activity test.
void GetComponentsInChildrenExact(Orvex::GameObject& gameObject, int classID,
                                  dynamic_array<Orvex::Component*>& output);
// The exact class on the game object or its nearest ancestor, or null.
Orvex::Component* GetComponentInParents(Orvex::GameObject& gameObject, int classID);

// Root first, joined by "/"; a component gives its game object's path; others "".
std::string GetHierarchyPath(const Object* object);
// "Scene hierarchy path \"<path>\"", or "" for an empty path.
std::string FormatHierarchyPathForMessage(Orvex::GameObject& gameObject);

// The live object, else the one the persistent manager loads; 0 gives null.
Object* GetObjectFromInstanceID(InstanceID instanceID);
