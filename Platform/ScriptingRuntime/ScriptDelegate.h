#pragma once
// Events of the scripting API: multicast delegates. Handlers are added and removed as a
// managed event's are: removal takes the last matching subscription, invocation calls every
// handler in order on a snapshot (a handler may unsubscribe while it runs), and invoking an
// empty delegate raises NullReferenceException.
//     ScriptDelegate<void(int32_t)> onScore;
//     onScore += ScriptDelegate<void(int32_t)>::Of<&Hud::ShowScore>(hud);
//     onScore(3);
//     Ref<ScriptAsyncResult> pending = onScore.BeginInvoke(4, AsyncCallback(), nullptr);
//     onScore.EndInvoke(pending);
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingObject.h"

template <class Signature> class ScriptDelegate;
class ScriptAsyncResult;
// Told when a call begun with BeginInvoke is done.
typedef ScriptDelegate<void(Ref<ScriptAsyncResult>)> AsyncCallback;

template <class R, class... A> class ScriptDelegate<R(A...)>
{
public:
    class Handler
    {
    public:
        friend bool operator==(const Handler& a, const Handler& b)
        {
            return a.m_Target == b.m_Target && a.m_Thunk == b.m_Thunk && a.m_Callable == b.m_Callable;
        }

    private:
        friend class ScriptDelegate;
        void* m_Target = nullptr;
        R (*m_Thunk)(void*, A...) = nullptr;
        // A handler made from a callable object; copies of the handler share it.
        std::shared_ptr<void> m_Callable;
        // Script objects stay alive while subscribed, as delegate targets do.
        Ref<ScriptingObject> m_KeepAlive;
    };

    // A free or static function.
    template <auto Function> static Handler Of()
    {
        Handler handler;
        handler.m_Thunk = [](void*, A... arguments) -> R { return Function(static_cast<A>(arguments)...); };
        return handler;
    }
    // A member function of a target.
    template <auto Method, class T> static Handler Of(T* target)
    {
        Handler handler;
        handler.m_Target = target;
        handler.m_Thunk = [](void* self, A... arguments) -> R {
            return (static_cast<T*>(self)->*Method)(static_cast<A>(arguments)...);
        };
        if constexpr (std::is_base_of_v<ScriptingObject, T>)
            handler.m_KeepAlive = target;
        return handler;
    }
    // A callable object (a lambda); only this handler, or a copy of it, removes it again.
    template <class F> static Handler OfCallable(F callable)
    {
        Handler handler;
        auto stored = std::make_shared<F>(static_cast<F&&>(callable));
        handler.m_Target = stored.get();
        handler.m_Callable = stored;
        handler.m_Thunk = [](void* self, A... arguments) -> R { return (*static_cast<F*>(self))(static_cast<A>(arguments)...); };
        return handler;
    }

    void Add(const Handler& handler)
    {
        if (handler.m_Thunk != nullptr)
            m_Handlers.push_back(handler);
    }
    // The last subscription equal to the handler; nothing when there is none.
    void Remove(const Handler& handler)
    {
        for (size_t i = m_Handlers.size(); i-- > 0;)
        {
            if (m_Handlers[i] == handler)
            {
                m_Handlers.erase(m_Handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    ScriptDelegate& operator+=(const Handler& handler)
    {
        Add(handler);
        return *this;
    }
    ScriptDelegate& operator-=(const Handler& handler)
    {
        Remove(handler);
        return *this;
    }

    bool IsEmpty() const { return m_Handlers.empty(); }
    size_t GetCount() const { return m_Handlers.size(); }
    void Clear() { m_Handlers.clear(); }

    // Every handler in subscription order; the last one's result.
    R Invoke(A... arguments) const
    {
        if (m_Handlers.empty())
            ThrowScriptNullReference();
        const std::vector<Handler> snapshot = m_Handlers;
        for (size_t i = 0; i + 1 < snapshot.size(); ++i)
            snapshot[i].m_Thunk(snapshot[i].m_Target, arguments...);
        return snapshot.back().m_Thunk(snapshot.back().m_Target, arguments...);
    }
    R operator()(A... arguments) const { return Invoke(static_cast<A>(arguments)...); }

    // The asynchronous pair (defined in ScriptAsyncResult.h, which callers include): the
    // call runs on a worker thread with the boxed arguments and `callback` (may be empty) is
    // told when it is done; EndInvoke waits for it, answers its value and rethrows what it
    // raised. An empty delegate raises NullReferenceException at BeginInvoke.
    Ref<ScriptAsyncResult> BeginInvoke(A... arguments, const AsyncCallback& callback,
                                       const Ref<ScriptingObject>& state) const;
    R EndInvoke(const Ref<ScriptAsyncResult>& result) const;

private:
    std::vector<Handler> m_Handlers;
};
