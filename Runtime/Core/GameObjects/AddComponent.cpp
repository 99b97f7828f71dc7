#include "Runtime/Core/GameObjects/AddComponent.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/GameObjects/ComponentRequirements.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/Word.h"

using Orvex::Component;
using Orvex::GameObject;

namespace
{
struct PlannedComponent
{
    int classID;
    ScriptingClassPtr scriptClass;
};
typedef dynamic_array<PlannedComponent> PlannedComponents;

bool IsAbstractClass(int classID)
{
    const RTTI* rtti = Object::ClassIDToRTTI(classID);
    return rtti != nullptr && rtti->isAbstract;
}

const char* ClassName(int classID)
{
    return Object::ClassIDToString(classID);
}

void SetError(std::string* error, const char* format, ...) __attribute__((format(printf, 2, 3)));
void SetError(std::string* error, const char* format, ...)
{
    if (error == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    FormatStringV(*error, format, arguments);
    va_end(arguments);
}

bool PendingDerivesFrom(const PlannedComponents& pending, int classID, int* found)
{
    for (const PlannedComponent& planned : pending)
    {
        if (IsDerivedFromClassID(planned.classID, classID))
        {
            if (found != nullptr)
                *found = planned.classID;
            return true;
        }
    }
    return false;
}

bool PlanComponentAddition(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                           PlannedComponents& toAdd, PlannedComponents& pending, std::string* error)
{
    const char* className = ClassName(classID);
    const char* objectName = gameObject.GetName();
    if (gameObject.IsDestroying())
    {
        SetError(error, "Can't add component to object that is being destroyed.");
        return false;
    }
    if (!IsDerivedFromClassID(classID, ClassID(Component)))
    {
        SetError(error, "Can't add component because '%s' is not derived from Component.", className);
        return false;
    }
    if (Component* existing = gameObject.FindConflictingComponent(classID))
    {
        SetError(error, "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                 className, objectName, existing->GetClassName());
        return false;
    }
    for (int conflict : FindConflictingComponentsForClass(classID))
    {
        int pendingClass = 0;
        if (PendingDerivesFrom(pending, conflict, &pendingClass))
        {
            SetError(error, "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                     className, objectName, ClassName(pendingClass));
            return false;
        }
    }
    if (gameObject.GetComponentByClassID(classID) != nullptr && !DoesComponentAllowMultipleInclusion(classID))
    {
        SetError(error, "Can't add component '%s' to %s because such a component is already added to the game object!",
                 className, objectName);
        return false;
    }
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & 8) != 0)
    {
        SetError(error,
                 "Can't add component '%s' to %s because the game object is a generated prefab and can only be "
                 "modified through an AssetPostprocessor.",
                 className, objectName);
        return false;
    }
    if (IsAbstractClass(classID))
    {
        SetError(error,
                 "Cannot add component of type '%s' because it is abstract. Add component of type that is derived "
                 "from '%s' instead.",
                 className, className);
        return false;
    }

    pending.push_back(PlannedComponent{classID, scriptClass});
    for (int required : FindComponentRequirementsForClass(classID))
    {
        if (gameObject.GetComponentByClassID(required) != nullptr || PendingDerivesFrom(pending, required, nullptr))
            continue;
        if (IsAbstractClass(required))
        {
            if (error != nullptr)
            {
                dynamic_array<int> derived(kMemTempAlloc);
                Object::FindAllDerivedClasses(required, derived, true);
                std::string list;
                for (size_t i = 0; i < derived.size(); ++i)
                {
                    if (i != 0)
                        list += " or ";
                    list += "'";
                    list += ClassName(derived[i]);
                    list += "'";
                }
                SetError(error, "Adding component failed. Add required component of type %s to the game object '%s' first.",
                         list.c_str(), objectName);
            }
            return false;
        }
        if (!PlanComponentAddition(gameObject, required, nullptr, toAdd, pending, error))
            return false;
    }
    // Script components have no further rules while no script host is installed.
    toAdd.push_back(PlannedComponent{classID, scriptClass});
    return true;
}

void AddComponentsByNameV(GameObject& gameObject, const char* firstClassName, va_list arguments)
{
    for (const char* name = firstClassName; name != nullptr; name = va_arg(arguments, const char*))
    {
        std::string error;
        if (AddComponentByName(gameObject, name, &error) == nullptr)
            ErrorStringObject(error.c_str(), &gameObject);
    }
}

GameObject& CreateGameObjectV(const char* name, bool activate, int hideFlags, bool setHideFlags,
                              const char* firstClassName, va_list arguments)
{
    Object* object = Object::Produce(ClassID(GameObject), 0, kMemBaseObject, ObjectCreationMode::Default);
    GameObject& gameObject = *static_cast<GameObject*>(object);
    gameObject.Reset();
    gameObject.SetName(name);
    if (setHideFlags)
        gameObject.SetHideFlags(hideFlags);
    gameObject.AfterLoad(AfterLoadMode::CreatedFromCode);
    if (activate)
        gameObject.Activate();
    AddComponentsByNameV(gameObject, firstClassName, arguments);
    return gameObject;
}
} // namespace

Component* AddComponentInternal(GameObject& gameObject, int classID, ScriptingClassPtr, std::string* error)
{
    if (classID == ClassID(Transform) && gameObject.GetTransformPtr() != nullptr)
    {
        SetError(error, "Can't add a %s component because one is already added.", ClassName(classID));
        return nullptr;
    }
    Object* produced = Object::Produce(classID, 0, gameObject.GetMemoryLabel(), ObjectCreationMode::Default);
    if (produced == nullptr || !produced->IsDerivedFrom(ClassID(Component)))
    {
        if (produced != nullptr)
            DestroySingleObject(produced);
        SetError(error, "Can't add component because the component '%s' can't be produced.", ClassName(classID));
        return nullptr;
    }
    Component* component = static_cast<Component*>(produced);
    component->Reset();
    gameObject.AttachComponent(*component);
    component->Reset();
    component->ResetAfterAdd();
    if (classID == ClassID(Transform) || classID == ClassID(RectTransform))
        gameObject.EnsureSingleTransform(true, true);
    component->AfterLoad(AfterLoadMode::CreatedFromCode);
    return component;
}

Component* AddComponentWithRequirements(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                        std::string* error)
{
    if (error != nullptr)
        error->clear();
    PlannedComponents toAdd(kMemTempAlloc);
    PlannedComponents pending(kMemTempAlloc);
    if (!PlanComponentAddition(gameObject, classID, scriptClass, toAdd, pending, error))
        return nullptr;
    Component* last = nullptr;
    for (const PlannedComponent& planned : toAdd)
    {
        std::string creationError;
        last = AddComponentInternal(gameObject, planned.classID, planned.scriptClass, &creationError);
        if (error != nullptr)
            *error += creationError;
    }
    return last;
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    if (error != nullptr)
        error->clear();
    const char* prefix = "OrvexEngine.";
    if (className != nullptr && std::strncmp(className, prefix, std::strlen(prefix)) == 0)
        className += std::strlen(prefix);
    const int classID = Object::StringToClassID(className);
    if (classID != -1 && IsDerivedFromClassID(classID, ClassID(Component)))
        return AddComponentWithRequirements(gameObject, classID, nullptr, error);
    // No script class can be found while no script host is installed.
    if (classID == -1)
        SetError(error, "Can't add component because class '%s' doesn't exist!", className != nullptr ? className : "");
    else
        SetError(error, "Can't add component because '%s' is not derived from Component.", className);
    return nullptr;
}

void AddComponentsByName(GameObject& gameObject, const char* firstClassName, ...)
{
    va_list arguments;
    va_start(arguments, firstClassName);
    AddComponentsByNameV(gameObject, firstClassName, arguments);
    va_end(arguments);
}

GameObject& CreateGameObjectWithComponents(const char* name, const char* firstClassName, ...)
{
    va_list arguments;
    va_start(arguments, firstClassName);
    GameObject& gameObject = CreateGameObjectV(name, true, 0, false, firstClassName, arguments);
    va_end(arguments);
    return gameObject;
}

GameObject& CreateGameObjectWithHideFlags(const char* name, bool activate, int hideFlags, const char* firstClassName,
                                          ...)
{
    va_list arguments;
    va_start(arguments, firstClassName);
    GameObject& gameObject = CreateGameObjectV(name, activate, hideFlags, true, firstClassName, arguments);
    va_end(arguments);
    return gameObject;
}

bool CanRemoveComponent(Component& component, std::string* error)
{
    if (error != nullptr)
        error->clear();
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    if (component.GetClassID() == ClassID(Transform))
    {
        SetError(error,
                 "Can't destroy Transform component of '%s'. If you want to destroy the game object, please call "
                 "'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                 gameObject->GetName());
        return false;
    }
    const int removedClass = component.GetClassID();
    std::string dependents;
    int sameKind = 0;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        const int classID = gameObject->GetComponentClassIDAtIndex(i);
        if (classID == removedClass)
            ++sameKind;
        for (int required : FindComponentRequirementsForClass(classID))
        {
            if (required == removedClass)
            {
                if (!dependents.empty())
                    dependents += ", ";
                dependents += ClassName(classID);
                break;
            }
        }
    }
    if (!dependents.empty() && sameKind < 2)
    {
        SetError(error, "Can't remove %s because %s depends on it", component.GetClassName(), dependents.c_str());
        return false;
    }
    return true;
}
