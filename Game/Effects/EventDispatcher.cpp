#include "Game/Effects/EventDispatcher.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace Game
{
namespace
{
int32_t KeyOf(const ScriptString& eventName)
{
    if (eventName.IsNull())
        throw ArgumentNullException("eventName");
    return eventName.GetHashCode();
}

template <class L> void Add(std::map<int32_t, std::vector<L>>& table, int32_t id, const L& handler)
{
    table[id].push_back(handler);
}

template <class L> void Remove(std::map<int32_t, std::vector<L>>& table, int32_t id, const L& handler)
{
    auto found = table.find(id);
    if (found == table.end())
        return;
    auto first = std::find(found->second.begin(), found->second.end(), handler);
    if (first != found->second.end())
        found->second.erase(first);
    if (found->second.empty())
        table.erase(found);
}

template <class L, class Call> void Deliver(const std::map<int32_t, std::vector<L>>& table, int32_t id, CEvent& event,
                                             Call call)
{
    auto found = table.find(id);
    if (found == table.end())
        return;
    const std::vector<L> copy = DispatcherCore::cloenArray(found->second);
    for (const L& listener : copy)
    {
        if (listener.thunk == nullptr)
            throw NullReferenceException("A listener of the event is null.");
        if (event.canBeDisptached(listener.target))
            call(listener);
    }
}
} // namespace

bool CEvent::canBeDisptached(const void* val)
{
    if (_isLocked)
        return false;
    if (_isStoped)
        return val == _currentTarget;
    _currentTarget = val;
    return true;
}

void DispatcherCore::addEventListener(const ScriptString& eventName, const EventHandlerFunction& handler)
{
    addEventListener(KeyOf(eventName), handler, eventName);
}
void DispatcherCore::addEventListener(int32_t eventID, const EventHandlerFunction& handler)
{
    addEventListener(eventID, handler, ScriptString::Empty());
}
void DispatcherCore::addEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler)
{
    addEventListener(KeyOf(eventName), handler, eventName);
}
void DispatcherCore::addEventListener(int32_t eventID, const DataEventHandlerFunction& handler)
{
    addEventListener(eventID, handler, ScriptString::Empty());
}
void DispatcherCore::removeEventListener(const ScriptString& eventName, const EventHandlerFunction& handler)
{
    removeEventListener(KeyOf(eventName), handler, eventName);
}
void DispatcherCore::removeEventListener(int32_t eventID, const EventHandlerFunction& handler)
{
    removeEventListener(eventID, handler, ScriptString::Empty());
}
void DispatcherCore::removeEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler)
{
    removeEventListener(KeyOf(eventName), handler, eventName);
}
void DispatcherCore::removeEventListener(int32_t eventID, const DataEventHandlerFunction& handler)
{
    removeEventListener(eventID, handler, ScriptString::Empty());
}

void DispatcherCore::addEventListener(int32_t eventID, const EventHandlerFunction& handler, const ScriptString&)
{
    Add(listners, eventID, handler);
}
void DispatcherCore::addEventListener(int32_t eventID, const DataEventHandlerFunction& handler, const ScriptString&)
{
    Add(dataListners, eventID, handler);
}
void DispatcherCore::removeEventListener(int32_t eventID, const EventHandlerFunction& handler, const ScriptString&)
{
    Remove(listners, eventID, handler);
}
void DispatcherCore::removeEventListener(int32_t eventID, const DataEventHandlerFunction& handler, const ScriptString&)
{
    Remove(dataListners, eventID, handler);
}

void DispatcherCore::dispatch(const ScriptString& eventName, const Ref<ScriptingObject>& data)
{
    dispatch(KeyOf(eventName), data, eventName);
}

void DispatcherCore::dispatch(int32_t eventID, const Ref<ScriptingObject>& data, const ScriptString& eventName)
{
    CEvent event(eventID, eventName, data, this);
    Deliver(dataListners, eventID, event,
            [&event](const DataEventHandlerFunction& listener) { listener.thunk(listener.target, event); });
    Deliver(listners, eventID, event, [](const EventHandlerFunction& listener) { listener.thunk(listener.target); });
}

void DispatcherCore::clearEvents()
{
    listners.clear();
    dataListners.clear();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::EventDispatcher;
ORVEX_SCRIPT_CLASS(EventDispatcher, kGameImageName, "", "EventDispatcher", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnDestroy);
}
