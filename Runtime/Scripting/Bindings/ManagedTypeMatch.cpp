#include "Runtime/Scripting/Bindings/ManagedTypeMatch.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

ManagedTypeMatch::ManagedTypeMatch(ManagedObject systemType)
    : m_SystemType(RequireManagedValue(systemType)), m_Class(ManagedClassFromSystemType(systemType))
{
}

ManagedObject ManagedTypeMatch::Matching(Object& object) const
{
    if (m_Class == nullptr)
        return nullptr;
    ManagedObject wrapper = GetManagedWrapperOfObject(&object);
    return wrapper != nullptr && ManagedClassIsSubclassOf(ManagedObjectGetClass(wrapper), m_Class) ? wrapper : nullptr;
}

ManagedObject ManagedTypeMatch::MatchingOrComponent(Object& object) const
{
    if (ManagedObject wrapper = Matching(object))
        return wrapper;
    if (m_Class == nullptr || object.GetClassID() != ClassID(GameObject))
        return nullptr;
    ComponentSearchRequest request;
    request.gameObject = static_cast<Orvex::GameObject*>(&object);
    request.systemType = m_SystemType;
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
