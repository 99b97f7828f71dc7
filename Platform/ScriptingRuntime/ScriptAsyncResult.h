#pragma once
// A delegate call started with BeginInvoke, as scripts see the class library's
// IAsyncResult: the call runs on a worker thread attached to the runtime, then the
// completion callback runs there with this result; EndInvoke waits for the worker, hands
// back the call's value and rethrows what the call raised.
#include <functional>
#include <memory>
#include <tuple>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"

class ScriptAsyncResult : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptAsyncResult)
public:
    ScriptAsyncResult();
    ~ScriptAsyncResult() override;

    // Runs `call`, then `completed` (may be empty), on a new worker thread. `origin` names
    // the delegate that began it; `value` holds the call's value, if any.
    static Ref<ScriptAsyncResult> Start(std::function<void()> call, const AsyncCallback& completed,
                                        const Ref<ScriptingObject>& state, const void* origin,
                                        std::shared_ptr<void> value);

    bool get_IsCompleted() const;
    bool get_CompletedSynchronously() const { return false; }
    const Ref<ScriptingObject>& get_AsyncState() const { return m_State; }

    // Waits for the call and rethrows what it raised. Raises InvalidOperationException when
    // the result belongs to another delegate or was already ended.
    void End(const void* origin);
    void* GetValue() const { return m_Value.get(); }

private:
    struct Worker;
    std::unique_ptr<Worker> m_Worker;
    Ref<ScriptingObject> m_State;
    const void* m_Origin = nullptr;
    std::shared_ptr<void> m_Value;
};

template <class R, class... A>
Ref<ScriptAsyncResult> ScriptDelegate<R(A...)>::BeginInvoke(A... arguments, const AsyncCallback& callback,
                                                            const Ref<ScriptingObject>& state) const
{
    if (m_Handlers.empty())
        ThrowScriptNullReference();
    // The arguments are boxed with the call: the caller may change its own copies at once.
    std::shared_ptr<void> value;
    if constexpr (!std::is_void_v<R>)
        value = std::make_shared<R>();
    std::function<void()> call = [copy = *this, boxed = std::make_tuple(arguments...), value]() {
        if constexpr (std::is_void_v<R>)
            std::apply([&](const auto&... a) { copy.Invoke(a...); }, boxed);
        else
            *static_cast<R*>(value.get()) = std::apply([&](const auto&... a) { return copy.Invoke(a...); }, boxed);
    };
    return ScriptAsyncResult::Start(std::move(call), callback, state, this, value);
}

template <class R, class... A> R ScriptDelegate<R(A...)>::EndInvoke(const Ref<ScriptAsyncResult>& result) const
{
    if (result.Get() == nullptr)
        ThrowScriptNullReference();
    result.Get()->End(this);
    if constexpr (!std::is_void_v<R>)
        return *static_cast<R*>(result.Get()->GetValue());
}
