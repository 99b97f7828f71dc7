#pragma once
// The natives of the scripting API that work on managed types: creating scriptable
// objects, finding objects and components by managed type, destroying from script.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class Object;
namespace Orvex
{
class GameObject;
}

ManagedObject CreateScriptableObjectFromType(ManagedObject systemType);
ManagedObject CreateScriptableObjectByName(const char* className);
// For a scriptable object made with its managed constructor instead of the engine.
void CreateNativeForScriptableObject(ManagedObject object);

enum FindObjectsMode
{
    kFindSceneObjects = 1,
    kFindAllObjects = 2,
};
ManagedObjectRef FindObjectsOfTypeImpl(ManagedObject systemType, int mode);

struct ComponentSearchKey
{
    // 0 a native class ID, 1 an exact class ID, 2 a managed script class.
    int kind = 0;
    int classID = -1;
    ManagedClass klass = nullptr;
};
ComponentSearchKey ClassifyComponentSearchType(ManagedObject systemType);

struct ComponentSearchRequest
{
    Orvex::GameObject* gameObject = nullptr;
    ManagedObject systemType = nullptr;
    bool recurse = false;
    bool singleResult = false;
    bool includeInactive = false;
    // 0 the game object and its descendants, 1 the game object and its ancestors.
    int direction = 0;
    bool resultArrayOfType = false;
    // A List of the element type to fill instead of making an array; null is returned then.
    ManagedObject resultList = nullptr;
};
ManagedObjectRef GetComponentsOfType(const ComponentSearchRequest& request);
ManagedObject GetComponentOfTypeFastPath(Orvex::GameObject& gameObject, ManagedObject systemType);
// The same by class: an engine class is found without its System.Type object, which is made
// (or given) only for the search by script class.
ManagedObject GetComponentOfClassFastPath(Orvex::GameObject& gameObject, ManagedClass klass,
                                          ManagedObject systemType = nullptr);

// AddComponent from a script: the new component's wrapper, or null after a logged message
// (a type that is none or no engine or script component type: a warning; the engine's
// refusal: an ordinary message with the game object as context).
ManagedObject AddComponentFromScript(Orvex::GameObject& gameObject, ManagedClass klass);

void DestroyObjectFromScript(InstanceID object, float delay);
void DestroyObjectImmediateFromScript(Object* object);
void UnloadObjectFromScript(Object* object);
Object* ObjectAsBehaviour(InstanceID object);
