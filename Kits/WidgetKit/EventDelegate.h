#pragma once
// A stored call: a target script component and the name of a method in its class's method
// table (scenes keep both). Empty without a live target or without a name; two are equal
// when target and name both are. The list helpers are what the kit's events are made of.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

class EventDelegate : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(EventDelegate)
public:
    typedef ScriptList<Ref<EventDelegate>> List;

    static Ref<EventDelegate> New(const Ref<OrvexEngine::MonoBehaviour>& target, const ScriptString& methodName);

    Ref<OrvexEngine::MonoBehaviour> get_target() const { return mTarget; }
    void set_target(const Ref<OrvexEngine::MonoBehaviour>& target) { mTarget = target; }
    ScriptString get_methodName() const { return mMethodName; }
    void set_methodName(const ScriptString& methodName) { mMethodName = methodName; }
    // A live target and a method name.
    bool get_isValid() const;
    bool Equals(const Ref<EventDelegate>& other) const;
    void Clear();
    // Calls the method without arguments; false when the delegate is empty. A name the
    // target's class lacks raises MissingMethodException.
    bool Execute();

    // Every delegate of the list in order, over a snapshot: one added meanwhile waits for the
    // next call, one removed before its turn is skipped.
    static void Execute(const List& list);
    // The list afterwards holds only this delegate.
    static void Set(List& list, const Ref<EventDelegate>& del);
    // Appends unless an equal delegate is already listed.
    static void Add(List& list, const Ref<EventDelegate>& del);
    // Takes out the first equal delegate; false when there was none.
    static bool Remove(List& list, const Ref<EventDelegate>& del);
    static bool Contains(const List& list, const EventDelegate* del);

    Ref<OrvexEngine::MonoBehaviour> mTarget;
    ScriptString mMethodName;
};
