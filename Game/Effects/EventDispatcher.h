#pragma once
// A small publish-and-subscribe library: listeners per event number (a name counts as its
// string hash), called in order on a copy of the list, with an event object that stops
// delivery to listeners bound to other objects (stopPropagation) or to everyone after
// (stopImmediatePropagation). EventDispatcher sits on a scene object and drops its
// listeners when destroyed; EventDispatcherBase is the plain form.
#include <cstdint>
#include <map>
#include <vector>
#include "Platform/ScriptingRuntime/Ref.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class CEvent;
class IDispatcher;

// A listener: the object its method is bound to (null for a free function) and the call.
template <class... A> struct DispatcherListener
{
    const void* target = nullptr;
    void (*thunk)(const void* target, A... arguments) = nullptr;

    template <auto Method, class T> static DispatcherListener Of(T* bound)
    {
        DispatcherListener made;
        made.target = bound;
        made.thunk = [](const void* self, A... arguments) { (static_cast<T*>(const_cast<void*>(self))->*Method)(arguments...); };
        return made;
    }
    template <auto Function> static DispatcherListener Of()
    {
        DispatcherListener made;
        made.thunk = [](const void*, A... arguments) { Function(arguments...); };
        return made;
    }
    friend bool operator==(const DispatcherListener& a, const DispatcherListener& b)
    {
        return a.target == b.target && a.thunk == b.thunk;
    }
};
typedef DispatcherListener<> EventHandlerFunction;
typedef DispatcherListener<CEvent&> DataEventHandlerFunction;

class CEvent
{
public:
    CEvent(int32_t id, const ScriptString& name, const Ref<ScriptingObject>& data, IDispatcher* dispatcher)
        : _id(id), _name(name), _data(data), _dispatcher(dispatcher)
    {
    }
    int32_t get_id() const { return _id; }
    ScriptString get_name() const { return _name; }
    Ref<ScriptingObject> get_data() const { return _data; }
    IDispatcher* get_target() const { return _dispatcher; }
    IDispatcher* get_dispatcher() const { return _dispatcher; }
    const void* get_currentTarget() const { return _currentTarget; }
    bool get_isStoped() const { return _isStoped; }
    bool get_isLocked() const { return _isLocked; }
    void stopPropagation() { _isStoped = true; }
    void stopImmediatePropagation()
    {
        _isStoped = true;
        _isLocked = true;
    }
    // False when locked; when stopped, true only for the current target; otherwise val
    // becomes the current target.
    bool canBeDisptached(const void* val);

    const void* _currentTarget = nullptr;

private:
    int32_t _id;
    ScriptString _name;
    Ref<ScriptingObject> _data;
    IDispatcher* _dispatcher;
    bool _isStoped = false;
    bool _isLocked = false;
};

class IDispatcher
{
public:
    virtual ~IDispatcher() = default;
    virtual void addEventListener(const ScriptString& eventName, const EventHandlerFunction& handler) = 0;
    virtual void addEventListener(int32_t eventID, const EventHandlerFunction& handler) = 0;
    virtual void addEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler) = 0;
    virtual void addEventListener(int32_t eventID, const DataEventHandlerFunction& handler) = 0;
    virtual void removeEventListener(const ScriptString& eventName, const EventHandlerFunction& handler) = 0;
    virtual void removeEventListener(int32_t eventID, const EventHandlerFunction& handler) = 0;
    virtual void removeEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler) = 0;
    virtual void removeEventListener(int32_t eventID, const DataEventHandlerFunction& handler) = 0;
    virtual void dispatchEvent(int32_t eventID) = 0;
    virtual void dispatchEvent(int32_t eventID, const Ref<ScriptingObject>& data) = 0;
    virtual void dispatchEvent(const ScriptString& eventName) = 0;
    virtual void dispatchEvent(const ScriptString& eventName, const Ref<ScriptingObject>& data) = 0;
    virtual void dispatch(int32_t eventID) = 0;
    virtual void dispatch(int32_t eventID, const Ref<ScriptingObject>& data) = 0;
    virtual void dispatch(const ScriptString& eventName) = 0;
    virtual void dispatch(const ScriptString& eventName, const Ref<ScriptingObject>& data) = 0;
    virtual void clearEvents() = 0;
};

// The listener tables and delivery both dispatchers share.
class DispatcherCore : public IDispatcher
{
public:
    void addEventListener(const ScriptString& eventName, const EventHandlerFunction& handler) override;
    void addEventListener(int32_t eventID, const EventHandlerFunction& handler) override;
    void addEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler) override;
    void addEventListener(int32_t eventID, const DataEventHandlerFunction& handler) override;
    void removeEventListener(const ScriptString& eventName, const EventHandlerFunction& handler) override;
    void removeEventListener(int32_t eventID, const EventHandlerFunction& handler) override;
    void removeEventListener(const ScriptString& eventName, const DataEventHandlerFunction& handler) override;
    void removeEventListener(int32_t eventID, const DataEventHandlerFunction& handler) override;
    void dispatchEvent(int32_t eventID) override { dispatch(eventID, nullptr, ScriptString::Empty()); }
    void dispatchEvent(int32_t eventID, const Ref<ScriptingObject>& data) override
    {
        dispatch(eventID, data, ScriptString::Empty());
    }
    void dispatchEvent(const ScriptString& eventName) override { dispatch(eventName, nullptr); }
    void dispatchEvent(const ScriptString& eventName, const Ref<ScriptingObject>& data) override { dispatch(eventName, data); }
    void dispatch(int32_t eventID) override { dispatch(eventID, nullptr, ScriptString::Empty()); }
    void dispatch(int32_t eventID, const Ref<ScriptingObject>& data) override { dispatch(eventID, data, ScriptString::Empty()); }
    void dispatch(const ScriptString& eventName) override { dispatch(eventName, nullptr); }
    void dispatch(const ScriptString& eventName, const Ref<ScriptingObject>& data) override;
    // The worker of every dispatch form.
    virtual void dispatch(int32_t eventID, const Ref<ScriptingObject>& data, const ScriptString& eventName);
    void clearEvents() override;

    // The workers of the add and remove forms; eventGraphName is not used.
    void addEventListener(int32_t eventID, const EventHandlerFunction& handler, const ScriptString& eventGraphName);
    void addEventListener(int32_t eventID, const DataEventHandlerFunction& handler, const ScriptString& eventGraphName);
    void removeEventListener(int32_t eventID, const EventHandlerFunction& handler, const ScriptString& eventGraphName);
    void removeEventListener(int32_t eventID, const DataEventHandlerFunction& handler,
                             const ScriptString& eventGraphName);
    static std::vector<EventHandlerFunction> cloenArray(const std::vector<EventHandlerFunction>& list) { return list; }
    static std::vector<DataEventHandlerFunction> cloenArray(const std::vector<DataEventHandlerFunction>& list)
    {
        return list;
    }

    std::map<int32_t, std::vector<EventHandlerFunction>> listners;
    std::map<int32_t, std::vector<DataEventHandlerFunction>> dataListners;
};

class EventDispatcherBase : public DispatcherCore
{
public:
    void OnDestroy() { clearEvents(); }
};

class EventDispatcher : public OrvexEngine::MonoBehaviour, public DispatcherCore
{
    ORVEX_SCRIPT_CLASS_BODY(EventDispatcher)
public:
    void OnDestroy() { clearEvents(); }
};

// Shared event names.
struct BaseEvent
{
    static constexpr const char* READY = "ready";
    static constexpr const char* LOADED = "loaded";
    static constexpr const char* FAILED = "failed";
    static constexpr const char* CHANGED = "changed";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* INITIALIZED = "initialized";
    static constexpr const char* NO = "no";
    static constexpr const char* YES = "yes";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSED = "closed";
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "double_click";
    static constexpr const char* ANIMATION_STARTED = "animation_started";
    static constexpr const char* ANIMATION_COMPLETE = "animation_complete";
};
} // namespace Game
