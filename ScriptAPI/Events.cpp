#include "ScriptAPI/Events.h"
#include <cstddef>
#include <regex>
#include <string>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"

namespace OrvexEngine
{
namespace Events
{
namespace
{
std::string FullNameOf(const ScriptingClass* klass)
{
    char name[512];
    FormatScriptClassFullName(klass, name, sizeof(name));
    return name;
}

} // namespace

ScriptString AssemblyQualifiedNameOf(const ScriptingClass* klass)
{
    std::string assembly = klass->GetImage() != nullptr ? klass->GetImage()->GetName() : "";
    const std::string extension = ".dll";
    if (assembly.size() >= extension.size() && assembly.compare(assembly.size() - extension.size(), extension.size(), extension) == 0)
        assembly.resize(assembly.size() - extension.size());
    return ScriptString(FullNameOf(klass) + ", " + assembly);
}

void ArgumentCache::TidyAssemblyTypeName()
{
    if (m_ObjectArgumentAssemblyTypeName.IsNullOrEmpty())
        return;
    // The patterns as the class library's replace takes them (the dots match any character).
    static const std::regex version(", Version=\\d+.\\d+.\\d+.\\d+");
    static const std::regex culture(", Culture=\\w+");
    static const std::regex publicKeyToken(", PublicKeyToken=\\w+");
    std::string name(m_ObjectArgumentAssemblyTypeName.View());
    name = std::regex_replace(name, version, "");
    name = std::regex_replace(name, culture, "");
    name = std::regex_replace(name, publicKeyToken, "");
    m_ObjectArgumentAssemblyTypeName = ScriptString(name);
}

void ArgumentCache::OnBeforeSerialize()
{
    TidyAssemblyTypeName();
}

void ArgumentCache::OnAfterDeserialize()
{
    TidyAssemblyTypeName();
}

PersistentCall::PersistentCall() : m_Arguments(NewScriptObject<ArgumentCache>()) {}

PersistentCallGroup::PersistentCallGroup() : m_Calls(ScriptList<Ref<PersistentCall>>::New()) {}

InvokableCallList::InvokableCallList()
    : m_PersistentCalls(ScriptList<Ref<ScriptingObject>>::New()), m_RuntimeCalls(ScriptList<Ref<ScriptingObject>>::New()),
      m_ExecutingCalls(ScriptList<Ref<ScriptingObject>>::New())
{
}

void InvokableCallList::ClearPersistent()
{
    m_PersistentCalls.GetObject()->Clear();
}

OrvexEventBase::OrvexEventBase()
    : m_Calls(NewScriptObject<InvokableCallList>()), m_PersistentCalls(NewScriptObject<PersistentCallGroup>())
{
}

void OrvexEventBase::OnBeforeSerialize()
{
    if (m_TypeName.IsNull())
        m_TypeName = AssemblyQualifiedNameOf(GetScriptingClass());
}

void OrvexEventBase::OnAfterDeserialize()
{
    DirtyPersistentCalls();
    m_TypeName = AssemblyQualifiedNameOf(GetScriptingClass());
}

void OrvexEventBase::DirtyPersistentCalls()
{
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

ScriptString OrvexEventBase::ToString() const
{
    const std::string name = FullNameOf(GetScriptingClass());
    return ScriptString(name + " " + name);
}

OrvexEventWithArguments::OrvexEventWithArguments(int32_t argumentCount)
    : m_InvokeArray(ScriptArray<Ref<ScriptingObject>>::New(argumentCount))
{
}

ORVEX_SCRIPT_CLASS(ArgumentCache, "OrvexEngine.dll", "OrvexEngine.Events", "ArgumentCache", ScriptingObject,
                   kTypeAttributeSerializable)
{
    builder.Interface(ISerializationCallbackReceiver::StaticClass());
    ORVEX_PRIVATE_FIELD(m_ObjectArgumentAssemblyTypeName);
    ORVEX_METHOD(TidyAssemblyTypeName);
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
}

ORVEX_SCRIPT_CLASS(PersistentCall, "OrvexEngine.dll", "OrvexEngine.Events", "PersistentCall", ScriptingObject,
                   kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_Arguments);
    ORVEX_PRIVATE_FIELD(m_CallState);
}

ORVEX_SCRIPT_CLASS(PersistentCallGroup, "OrvexEngine.dll", "OrvexEngine.Events", "PersistentCallGroup", ScriptingObject,
                   kTypeAttributeSerializable)
{
    ORVEX_PRIVATE_FIELD(m_Calls);
}

ORVEX_SCRIPT_CLASS(InvokableCallList, "OrvexEngine.dll", "OrvexEngine.Events", "InvokableCallList", ScriptingObject, 0)
{
    ORVEX_PRIVATE_FIELD(m_PersistentCalls);
    ORVEX_PRIVATE_FIELD(m_RuntimeCalls);
    ORVEX_PRIVATE_FIELD(m_ExecutingCalls);
    ORVEX_METHOD(ClearPersistent);
}

ORVEX_SCRIPT_CLASS(OrvexEventBase, "OrvexEngine.dll", "OrvexEngine.Events", "OrvexEventBase", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable)
{
    builder.Interface(ISerializationCallbackReceiver::StaticClass());
    ORVEX_PRIVATE_FIELD(m_Calls);
    ORVEX_PRIVATE_FIELD(m_PersistentCalls);
    ORVEX_PRIVATE_FIELD(m_TypeName);
    ORVEX_PRIVATE_FIELD(m_CallsDirty);
    ORVEX_METHOD(OnBeforeSerialize);
    ORVEX_METHOD(OnAfterDeserialize);
    ORVEX_METHOD(ToString);
}

#define ORVEX_EVENT_CLASS(T, name)                                                                           \
    ORVEX_SCRIPT_CLASS(T, "OrvexEngine.dll", "OrvexEngine.Events", name, OrvexEventBase,                     \
                       kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable)           \
    {                                                                                                        \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")              \
        builder.Field("m_InvokeArray", static_cast<ScriptArray<Ref<ScriptingObject>> T::*>(&T::m_InvokeArray), \
                      offsetof(T, m_InvokeArray), kFieldAttributePrivate);                                   \
        _Pragma("GCC diagnostic pop")                                                                        \
    }
ORVEX_EVENT_CLASS(OrvexEvent0, "OrvexEvent")
ORVEX_EVENT_CLASS(OrvexEvent1, "OrvexEvent`1")
ORVEX_EVENT_CLASS(OrvexEvent2, "OrvexEvent`2")
ORVEX_EVENT_CLASS(OrvexEvent3, "OrvexEvent`3")
ORVEX_EVENT_CLASS(OrvexEvent4, "OrvexEvent`4")
#undef ORVEX_EVENT_CLASS

void DefineEventClasses()
{
    ScriptEnumClassOf<OrvexEventCallState>();
    ArgumentCache::StaticClass();
    PersistentCall::StaticClass();
    PersistentCallGroup::StaticClass();
    InvokableCallList::StaticClass();
    OrvexEventBase::StaticClass();
    OrvexEvent0::StaticClass();
    OrvexEvent1::StaticClass();
    OrvexEvent2::StaticClass();
    OrvexEvent3::StaticClass();
    OrvexEvent4::StaticClass();
}
} // namespace Events
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::Events::OrvexEventCallState, "OrvexEngine.dll", "OrvexEngine.Events", "OrvexEventCallState")
