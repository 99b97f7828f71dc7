#include "Runtime/Scripting/Bindings/ManagedTypeMatch.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

ManagedTypeMatch::ManagedTypeMatch(ManagedClass type) : m_Class(type)
{
    if (type == nullptr)
        RaiseNullReferenceException("(null)");
}

ManagedObject ManagedTypeMatch::Matching(Object& object) const
{
    ManagedObject wrapper = GetManagedWrapperOfObject(&object);
    return wrapper != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), m_Class) ? wrapper : nullptr;
}

ManagedObject ManagedTypeMatch::MatchingOrComponent(Object& object) const
{
    if (ManagedObject wrapper = Matching(object))
        return wrapper;
    if (object.GetClassID() != ClassID(GameObject))
        return nullptr;
    ComponentSearchRequest request;
    request.gameObject = static_cast<Orvex::GameObject*>(&object);
    request.systemType = SystemTypeOf(m_Class);
    request.singleResult = true;
    request.includeInactive = true;
    // The game object keeps its components' wrappers alive.
    return GetComponentsOfType(request).Get();
}

ManagedClass GetEngineObjectClass()
{
    if (ManagedClass klass = GetCommonScriptingClasses().engineObject)
        return klass;
    return FindManagedClass("OrvexEngine.dll", "OrvexEngine", "Object");
}
