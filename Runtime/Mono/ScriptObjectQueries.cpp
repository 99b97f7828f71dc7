#include "Runtime/Mono/ScriptObjectQueries.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptingArray.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Core/Utilities/Word.h"
#include "Runtime/Mono/BehaviourMethodCalls.h"
#include "Runtime/Mono/HostScriptClasses.h"
#include "ScriptAPI/AttributeHelperEngine.h"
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
    ScriptingList* list = nullptr;
    if (request.resultList != nullptr)
    {
        // Checked before the search: a list of another element class would take objects it
        // cannot hold.
        list = dynamic_cast<ScriptingList*>(request.resultList);
        ManagedClass searched = ManagedClassFromSystemType(request.systemType);
        if (list == nullptr || !ManagedClassIsSubclassOf(searched, list->GetElementClass()))
            RaiseArgumentException("resultList must be a List of the searched type.");
    }
    VisitGameObjects(*request.gameObject, request, visit);
    if (request.singleResult)
        return single;
    if (list != nullptr)
    {
        list->Clear();
        for (ManagedObject wrapper : found)
            list->GetItems()->SetReference(list->AppendDefault(), wrapper);
        return nullptr;
    }
    ManagedClass elementClass = request.resultArrayOfType ? ManagedClassFromSystemType(request.systemType)
                                                          : GetCommonScriptingClasses().component;
    return CreateManagedArrayFromObjects(found.data(), int(found.size()), elementClass);
}

ManagedObject GetComponentOfTypeFastPath(GameObject& gameObject, ManagedObject systemType)
{
    return GetComponentOfClassFastPath(gameObject, ManagedClassFromSystemType(systemType), systemType);
}

ManagedObject GetComponentOfClassFastPath(GameObject& gameObject, ManagedClass klass, ManagedObject systemType)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    const int classID = klass != nullptr && manager != nullptr ? manager->ClassIDForWrapperClass(klass) : -1;
    if (classID == -1)
    {
        ComponentSearchRequest request;
        request.gameObject = &gameObject;
        request.systemType = systemType != nullptr ? systemType : ManagedClassGetSystemType(klass);
        request.singleResult = true;
        request.includeInactive = true;
        // The wrapper found is kept by its component.
        return GetComponentsOfType(request).Get();
    }
    Component* component = gameObject.GetComponentByClassID(classID);
    return component != nullptr ? GetManagedWrapperOfObject(component) : nullptr;
}

namespace
{
bool HasScriptComponentOf(GameObject& gameObject, ManagedClass klass)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ClassID(MonoBehaviour))
            continue;
        ManagedClass existing = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i)).GetManagedClass();
        if (existing != nullptr && ManagedClassIsSubclassOf(existing, klass))
            return true;
    }
    return false;
}

// The engine class a required type names, or -1 for a type that is no engine component.
int EngineComponentClassID(ManagedClass klass)
{
    if (std::strcmp(ManagedClassGetNamespace(klass), "OrvexEngine") != 0)
        return -1;
    const int classID = Object::StringToClassID(ManagedClassGetName(klass));
    return classID != -1 && classID != ClassID(MonoBehaviour) && IsDerivedFromClassID(classID, ClassID(Component))
               ? classID
               : -1;
}

bool CheckScriptCanBeAdded(GameObject& gameObject, ManagedClass klass, std::string& error)
{
    const char* name = ManagedClassGetName(klass);
    if (klass->IsInterface())
        FormatString(error, "Can't add script behaviour %s. The script can't be an interface!", name);
    else if (klass->IsAbstract())
        FormatString(error, "Can't add script behaviour %s. The script class can't be abstract!", name);
    else if (klass->IsGenericDefinition())
        FormatString(error, "Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name);
    if (!error.empty())
        return false;
    ManagedObjectRef single =
        OrvexEngine::AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(ManagedClassGetSystemType(klass));
    ManagedClass singleClass = ManagedClassFromSystemType(single.Get());
    if (singleClass == nullptr)
        return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != ClassID(MonoBehaviour))
            continue;
        ManagedClass existing = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i)).GetManagedClass();
        if (existing == nullptr || !ManagedClassIsSubclassOf(existing, singleClass))
            continue;
        if (existing == singleClass)
            FormatString(error, "Can't add '%s' to %s because a '%s' is already added to the game object!", name,
                         gameObject.GetName(), ManagedClassGetName(existing));
        else
            FormatString(error,
                         "Can't add '%s' to %s because a '%s' is already added to the game object!\nA GameObject can "
                         "only contain one '%s' component",
                         name, gameObject.GetName(), ManagedClassGetName(existing), ManagedClassGetName(singleClass));
        return false;
    }
    return true;
}

Component* AddScriptComponent(GameObject& gameObject, ManagedClass klass, std::string& error, int depth)
{
    // Scripts that require each other in a ring would otherwise recurse without end.
    if (depth > 32 || !CheckScriptCanBeAdded(gameObject, klass, error))
        return nullptr;
    ManagedObjectRef required = GetRequiredComponentTypes(klass);
    const int requiredCount = required.Get() != nullptr ? ManagedArrayGetLength(required.Get()) : 0;
    for (int i = 0; i < requiredCount; ++i)
    {
        ManagedClass type = ManagedClassFromSystemType(GetManagedArrayElement4(required.Get(), i));
        if (type == nullptr || type == klass)
            continue;
        const int classID = EngineComponentClassID(type);
        if (classID != -1)
        {
            if (gameObject.GetComponentByClassID(classID) == nullptr &&
                AddComponentWithRequirements(gameObject, classID, nullptr, &error) == nullptr)
                return nullptr;
        }
        else if (!HasScriptComponentOf(gameObject, type) && FindScriptByClass(type) != nullptr)
        {
            if (AddScriptComponent(gameObject, type, error, depth + 1) == nullptr)
                return nullptr;
        }
    }
    Component* added = AddComponentWithRequirements(gameObject, ClassID(MonoBehaviour), klass, &error);
    if (added == nullptr)
        return nullptr;
    const InstanceID id = added->GetInstanceID();
    static_cast<MonoBehaviour*>(added)->SetScriptClass(klass);
    // Setting the script runs its Awake, which may destroy it again.
    Object* alive = Object::IDToPointer(id);
    return alive != nullptr ? static_cast<Component*>(alive) : nullptr;
}
} // namespace

ManagedObject AddComponentFromScript(GameObject& gameObject, ManagedClass klass)
{
    if (klass == nullptr)
    {
        DebugLogMessage("AddComponent asking for invalid type", 0, "", 0, kLogModeScriptingWarning);
        return nullptr;
    }
    const ManagedClass monoBehaviour = GetCommonScriptingClasses().monoBehaviour;
    const bool script = monoBehaviour != nullptr && ManagedClassIsSubclassOf(klass, monoBehaviour) && klass != monoBehaviour;
    const int classID = script ? ClassID(MonoBehaviour) : ClassIDForManagedClass(klass);
    if (!script && (classID == -1 || classID == ClassID(MonoBehaviour)))
    {
        std::string message;
        FormatString(message, "AddComponent asking for \"%s\" which is not a Orvex engine type.", ManagedClassGetName(klass));
        DebugLogMessage(message.c_str(), 0, "", 0, kLogModeScriptingWarning);
        return nullptr;
    }
    std::string error;
    Component* added = script ? AddScriptComponent(gameObject, klass, error, 0)
                              : AddComponentWithRequirements(gameObject, classID, nullptr, &error);
    if (added == nullptr)
    {
        if (!error.empty())
            DebugLogMessage(error.c_str(), 0, "", 0, kLogModeLog, &gameObject);
        return nullptr;
    }
    return GetManagedWrapperOfObject(added);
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
