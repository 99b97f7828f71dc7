#pragma once
// The serializable events of the scripting API: what a scene stores of an event (its
// persistent calls with their argument caches) and the serialization hooks that tidy it.
// They carry data only; nothing here invokes a call.
#include <cstdint>
#include <string>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"

namespace OrvexEngine
{
namespace Events
{
enum class OrvexEventCallState : int32_t
{
    Off = 0,
    EditorAndRuntime = 1,
    RuntimeOnly = 2,
};

class ArgumentCache : public ISerializationCallbackReceiver
{
    ORVEX_SCRIPT_CLASS_BODY(ArgumentCache)
public:
    // Drops the version, culture and public-key-token parts of the stored type name.
    void TidyAssemblyTypeName();
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;

    ScriptString m_ObjectArgumentAssemblyTypeName;
};

class PersistentCall : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(PersistentCall)
public:
    PersistentCall();

    Ref<ArgumentCache> m_Arguments;
    OrvexEventCallState m_CallState = OrvexEventCallState::RuntimeOnly;
};

class PersistentCallGroup : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(PersistentCallGroup)
public:
    PersistentCallGroup();

    ScriptList<Ref<PersistentCall>> m_Calls;
};

class InvokableCallList : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(InvokableCallList)
public:
    InvokableCallList();
    void ClearPersistent();

    ScriptList<Ref<ScriptingObject>> m_PersistentCalls;
    ScriptList<Ref<ScriptingObject>> m_RuntimeCalls;
    ScriptList<Ref<ScriptingObject>> m_ExecutingCalls;
};

class OrvexEventBase : public ISerializationCallbackReceiver
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEventBase)
public:
    // A C++ base constructor cannot know the class of the object it builds, so the type
    // name is filled the first time the event is written, and again after every read.
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override;
    // The object's own text (its class's full name), a blank and that full name again.
    ScriptString ToString() const;

    Ref<InvokableCallList> m_Calls;
    Ref<PersistentCallGroup> m_PersistentCalls;
    ScriptString m_TypeName;
    bool m_CallsDirty = true;

protected:
    OrvexEventBase();

private:
    void DirtyPersistentCalls();
};

// What the event classes below share: one invoke slot per type argument. Each of them
// registers the field itself, directly below OrvexEventBase.
class OrvexEventWithArguments : public OrvexEventBase
{
public:
    ScriptArray<Ref<ScriptingObject>> m_InvokeArray;

protected:
    explicit OrvexEventWithArguments(int32_t argumentCount);
};

// OrvexEvent<> takes no argument; OrvexEvent<T0> to OrvexEvent<T0, T1, T2, T3> take one to
// four. Game events derive from them and register with them as their parent.
template <class... Arguments> class OrvexEvent;

class OrvexEvent0 : public OrvexEventWithArguments
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEvent0)
public:
    OrvexEvent0() : OrvexEventWithArguments(0) {}
};
class OrvexEvent1 : public OrvexEventWithArguments
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEvent1)
public:
    OrvexEvent1() : OrvexEventWithArguments(1) {}
};
class OrvexEvent2 : public OrvexEventWithArguments
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEvent2)
public:
    OrvexEvent2() : OrvexEventWithArguments(2) {}
};
class OrvexEvent3 : public OrvexEventWithArguments
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEvent3)
public:
    OrvexEvent3() : OrvexEventWithArguments(3) {}
};
class OrvexEvent4 : public OrvexEventWithArguments
{
    ORVEX_SCRIPT_CLASS_BODY(OrvexEvent4)
public:
    OrvexEvent4() : OrvexEventWithArguments(4) {}
};

template <> class OrvexEvent<> : public OrvexEvent0
{
};
template <class T0> class OrvexEvent<T0> : public OrvexEvent1
{
};
template <class T0, class T1> class OrvexEvent<T0, T1> : public OrvexEvent2
{
};
template <class T0, class T1, class T2> class OrvexEvent<T0, T1, T2> : public OrvexEvent3
{
};
template <class T0, class T1, class T2, class T3> class OrvexEvent<T0, T1, T2, T3> : public OrvexEvent4
{
};

// The stored type name without its ", Version=\d+.\d+.\d+.\d+", ", Culture=\w+" and
// ", PublicKeyToken=\w+" parts, removed in that order as a regular-expression replace would
// (each "." matching any character but a line break), in time linear in the name.
std::string TidiedAssemblyTypeName(std::string_view name);

// "Namespace.Name, Assembly": the class's full name and its image's name without ".dll".
ScriptString AssemblyQualifiedNameOf(const ScriptingClass* klass);

void DefineEventClasses();
} // namespace Events
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::Events::OrvexEventCallState)
