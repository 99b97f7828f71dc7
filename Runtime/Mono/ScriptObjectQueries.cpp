#include "Runtime/Mono/ScriptObjectQueries.h"
#include <algorithm>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
constexpr int kHideFlagDontSave = 4;

MonoBehaviour* CreateScriptObject()
{
    Object* produced = Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default);
    return produced != nullptr ? static_cast<MonoBehaviour*>(produced) : nullptr;
}

void LogError(const std::string& message)
{
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeError);
}

bool ComponentMatches(const Component& component, int classID, const ComponentSearchKey& key)
{
    if (key.kind == 0)
        return IsDerivedFromClassID(classID, key.classID);
    if (key.kind == 1)
        return classID == key.classID;
    if (classID != ClassID(MonoBehaviour))
        return false;
    ManagedClass klass = static_cast<const MonoBehaviour&>(component).GetManagedClass();
    return klass != nullptr && ManagedClassIsSubclassOf(klass, key.klass);
}

// Visits the game objects of the search in order; false from the visitor stops.
template <class Visit> bool VisitGameObjects(GameObject& gameObject, const ComponentSearchRequest& request, Visit& visit)
{
    if (request.includeInactive || gameObject.IsActiveInHierarchy())
    {
        if (!visit(gameObject))
            return false;
    }
    if (!request.recurse)
        return true;
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr)
        return true;
    if (request.direction == 0)
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            GameObject* child = transform->GetChild(i).GetGameObjectPtr();
            if (child != nullptr && !VisitGameObjects(*child, request, visit))
                return false;
        }
        return true;
    }
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        GameObject* ancestor = parent->GetGameObjectPtr();
        if (ancestor == nullptr)
            continue;
        if (request.includeInactive || ancestor->IsActiveInHierarchy())
        {
            if (!visit(*ancestor))
                return false;
        }
    }
    return true;
}
} // namespace

ManagedObject CreateScriptableObjectFromType(ManagedObject systemType)
{
    ManagedClass klass = ManagedClassFromSystemType(systemType);
    if (klass == nullptr)
        return nullptr;
    MonoBehaviour* object = CreateScriptObject();
    if (object == nullptr)
        return nullptr;
    object->SetScriptClass(klass, nullptr);
    object->FinishScriptObjectCreation();
    return object->GetInstance();
}

ManagedObject CreateScriptableObjectByName(const char* className)
{
    MonoScript* script = FindScriptByClassName(className != nullptr ? className : "");
    std::string message;
    if (script == nullptr)
    {
        FormatString(message, "Instance of %s couldn't be created because there is no script with that name.",
                     className != nullptr ? className : "");
        LogError(message);
        return nullptr;
    }
    if (script->GetScriptType() == kScriptKindScriptableObject && script->GetManagedClass() == nullptr)
    {
        FormatString(message, "Instance of %s couldn't be created. All script needs to successfully compile first!",
                     className);
        LogError(message);
        return nullptr;
    }
    if (script->GetScriptType() != kScriptKindScriptableObject)
    {
        FormatString(message,
                     "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                     className);
        LogError(message);
        return nullptr;
    }
    MonoBehaviour* object = CreateScriptObject();
    if (object == nullptr)
        return nullptr;
    object->SetScript(script->GetInstanceID(), nullptr);
    object->FinishScriptObjectCreation();
    return object->GetInstance();
}

void CreateNativeForScriptableObject(ManagedObject object)
{
    if (object == nullptr || ManagedObjectGetInstanceID(object) != 0)
        return;
    ManagedClass klass = ManagedObjectGetClass(object);
    const std::string ns = ManagedClassGetNamespace(klass);
    std::string message;
    FormatString(message, "%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                 ns.c_str(), ns.empty() ? "" : ".", ManagedClassGetName(klass), ManagedClassGetName(klass));
    DebugLogMessage(message.c_str(), 0, "", 0, kLogModeScriptingWarning);
    MonoBehaviour* native = CreateScriptObject();
    if (native == nullptr)
        return;
    native->SetScriptClass(klass, object);
    native->FinishScriptObjectCreation();
}

ManagedObjectRef FindObjectsOfTypeImpl(ManagedObject systemType, int mode)
{
    ManagedClass klass = ManagedClassFromSystemType(systemType);
    if (klass == nullptr)
    {
        LogError("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = ClassIDForManagedClass(klass);
    if (classID < 0 || Object::ClassIDToRTTI(classID) == nullptr)
    {
        LogError(std::string("FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is ") +
                 ManagedClassGetName(klass) + ".");
        return nullptr;
    }
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    Object::FindInstanceIDsOfType(classID, &ids, true);
    std::vector<ManagedObject> kept;
    kept.reserve(ids.size());
    for (InstanceID id : ids)
    {
        Object* object = PPtrToObject(id);
        if (object == nullptr)
            continue;
        if ((object->GetHideFlags() & kHideFlagDontSave) != 0 && mode != kFindAllObjects)
            continue;
        if (mode == kFindSceneObjects)
        {
            if (object->IsPersistent())
                continue;
            if (object->GetClassID() == ClassID(GameObject))
            {
                if (!static_cast<GameObject*>(object)->IsActiveInHierarchy())
                    continue;
            }
            else if (object->IsDerivedFrom(ClassID(Component)))
            {
                Component* component = static_cast<Component*>(object);
                const bool scriptableObject = object->GetClassID() == ClassID(MonoBehaviour) &&
                                              static_cast<MonoBehaviour*>(object)->GetScriptKind() ==
                                                  kScriptKindScriptableObject;
                GameObject* owner = component->GetGameObjectPtr();
                if (!scriptableObject && (owner == nullptr || !owner->IsActiveInHierarchy()))
                    continue;
            }
        }
        ManagedObject wrapper = GetManagedWrapperOfObject(object);
        if (wrapper == nullptr || !ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), klass))
            continue;
        kept.push_back(wrapper);
    }
    return CreateManagedArrayFromObjects(kept.data(), int(kept.size()), klass);
}

ComponentSearchKey ClassifyComponentSearchType(ManagedObject systemType)
{
    ComponentSearchKey key;
    ManagedClass klass = ManagedClassFromSystemType(systemType);
    const int classID = klass != nullptr ? ClassIDForManagedClass(klass) : -1;
    if (classID != -1 && classID != ClassID(MonoBehaviour))
    {
        key.kind = 0;
        key.classID = classID;
        return key;
    }
    // Script classes, MonoBehaviour itself and interfaces are matched by managed class.
    key.kind = 2;
    key.klass = klass;
    return key;
}

ManagedObjectRef GetComponentsOfType(const ComponentSearchRequest& request)
{
    if (request.systemType == nullptr)
        RaiseArgumentException("Type cannot be null.");
    ComponentSearchKey key = ClassifyComponentSearchType(request.systemType);
    if (request.gameObject == nullptr || (key.kind == 2 && key.klass == nullptr))
        return nullptr;
    std::vector<ManagedObject> found;
    ManagedObject single = nullptr;
    auto visit = [&](GameObject& gameObject) {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component& component = gameObject.GetComponentAtIndex(i);
            if (!ComponentMatches(component, gameObject.GetComponentClassIDAtIndex(i), key))
                continue;
            ManagedObject wrapper = GetManagedWrapperOfObject(&component);
            if (request.singleResult)
            {
                single = wrapper;
                return false;
            }
            found.push_back(wrapper);
        }
        return true;
    };
    VisitGameObjects(*request.gameObject, request, visit);
    if (request.singleResult)
        return single;
    ManagedClass elementClass = request.resultArrayOfType ? ManagedClassFromSystemType(request.systemType)
                                                          : GetCommonScriptingClasses().component;
    return CreateManagedArrayFromObjects(found.data(), int(found.size()), elementClass);
}

ManagedObject GetComponentOfTypeFastPath(GameObject& gameObject, ManagedObject systemType)
{
    ManagedClass klass = ManagedClassFromSystemType(systemType);
    ScriptingManager* manager = GetScriptingManagerPtr();
    const int classID = klass != nullptr && manager != nullptr ? manager->ClassIDForWrapperClass(klass) : -1;
    if (classID == -1)
    {
        ComponentSearchRequest request;
        request.gameObject = &gameObject;
        request.systemType = systemType;
        request.singleResult = true;
        request.includeInactive = true;
        // The wrapper found is kept by its component.
        return GetComponentsOfType(request).Get();
    }
    Component* component = gameObject.GetComponentByClassID(classID);
    return component != nullptr ? GetManagedWrapperOfObject(component) : nullptr;
}

void DestroyObjectFromScript(InstanceID instanceID, float delay)
{
    Object* object = PPtrToObject(instanceID);
    if (object == nullptr)
        return;
    if (delay <= 0.0f)
    {
        if (object->IsDerivedFrom(ClassID(Behaviour)))
            static_cast<Orvex::Behaviour*>(object)->SetEnabled(false);
        else if (object->GetClassID() == ClassID(GameObject))
        {
            GameObject& gameObject = *static_cast<GameObject*>(object);
            auto disable = [](GameObject& target) {
                for (int i = 0; i < target.GetComponentCount(); ++i)
                {
                    if (IsDerivedFromClassID(target.GetComponentClassIDAtIndex(i), ClassID(Behaviour)))
                        static_cast<Orvex::Behaviour&>(target.GetComponentAtIndex(i)).SetEnabled(false);
                }
            };
            disable(gameObject);
            if (Transform* transform = gameObject.GetTransformPtr())
            {
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                {
                    if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                        disable(*child);
                }
            }
        }
    }
    // A disable above may have run script code that destroyed the object already.
    object = Object::IDToPointer(instanceID);
    if (object != nullptr)
        DestroyObjectDelayed(object, delay);
}

void DestroyObjectImmediateFromScript(Object* object)
{
    DestroyObjectImmediate(object, false);
}

void UnloadObjectFromScript(Object* object)
{
    if (object == nullptr)
        return;
    DestroyObjectLocked(object);
}

Object* ObjectAsBehaviour(InstanceID instanceID)
{
    Object* object = PPtrToObject(instanceID);
    return object != nullptr && object->IsDerivedFrom(ClassID(Behaviour)) ? object : nullptr;
}
