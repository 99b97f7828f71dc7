#include "Kits/WidgetKit/EventDelegate.h"
#include <vector>
#include "Platform/ScriptingRuntime/ScriptInvocation.h"

Ref<EventDelegate> EventDelegate::New(const Ref<OrvexEngine::MonoBehaviour>& target, const ScriptString& methodName)
{
    Ref<EventDelegate> made = NewScriptObject<EventDelegate>();
    made->set_target(target);
    made->mMethodName = methodName;
    return made;
}

bool EventDelegate::get_isValid() const
{
    return get_target() && !mMethodName.IsNull() && !mMethodName.View().empty();
}

bool EventDelegate::Equals(const Ref<EventDelegate>& other) const
{
    if (!other)
        return false;
    const bool sameName = mMethodName.IsNull() || other->mMethodName.IsNull()
                              ? mMethodName.IsNull() == other->mMethodName.IsNull()
                              : mMethodName.View() == other->mMethodName.View();
    return mTarget.Get() == other->mTarget.Get() && sameName;
}

void EventDelegate::Clear()
{
    mTarget = nullptr;
    mMethodName = ScriptString();
}

bool EventDelegate::Execute()
{
    if (!get_isValid())
        return false;
    const std::string name(mMethodName.View());
    InvokeScriptMethodByName(*mTarget, name.c_str(), nullptr, 0);
    return true;
}

bool EventDelegate::Contains(const List& list, const EventDelegate* del)
{
    if (list.IsNull())
        return false;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.Get(i).Get() == del)
            return true;
    return false;
}

void EventDelegate::Execute(const List& list)
{
    if (list.IsNull())
        return;
    std::vector<Ref<EventDelegate>> snapshot;
    snapshot.reserve(size_t(list.Count()));
    for (int32_t i = 0; i < list.Count(); ++i)
        snapshot.push_back(list.Get(i));
    for (const Ref<EventDelegate>& del : snapshot)
        if (del && Contains(list, del.Get()))
            del->Execute();
}

void EventDelegate::Set(List& list, const Ref<EventDelegate>& del)
{
    if (list.IsNull())
        list = List::New();
    list.Clear();
    if (del)
        list.Add(del);
}

void EventDelegate::Add(List& list, const Ref<EventDelegate>& del)
{
    if (!del)
        return;
    if (list.IsNull())
        list = List::New();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (del->Equals(list.Get(i)))
            return;
    list.Add(del);
}

bool EventDelegate::Remove(List& list, const Ref<EventDelegate>& del)
{
    if (list.IsNull() || !del)
        return false;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (del->Equals(list.Get(i)))
        {
            list.RemoveAt(i);
            return true;
        }
    return false;
}

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Attributes.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(EventDelegate, kGameImageName, "", "EventDelegate", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_METHOD(get_target);
    ORVEX_METHOD(set_target);
    ORVEX_METHOD(get_methodName);
    ORVEX_METHOD(set_methodName);
    ORVEX_METHOD(get_isValid);
    ORVEX_METHOD(Equals);
    ORVEX_METHOD(Clear);
    ORVEX_METHOD_OVERLOAD(Execute, bool (EventDelegate::*)());
    ORVEX_STORED_PRIVATE_FIELD(mTarget);
    ORVEX_STORED_PRIVATE_FIELD(mMethodName);
}
