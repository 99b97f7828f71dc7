#include "Platform/ScriptingRuntime/ScriptAsyncResult.h"
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Logging/LogAssert.h"

struct ScriptAsyncResult::Worker
{
    std::thread thread;
    std::atomic<bool> completed{false};
    std::mutex lock; // guards ended, and the thread member while Start assigns it
    bool ended = false;
    Ref<Exception> raised;
};

ScriptAsyncResult::ScriptAsyncResult() : m_Worker(new Worker()) {}

ScriptAsyncResult::~ScriptAsyncResult()
{
    // The worker holds a reference while it runs, so the last one may go on the worker.
    if (!m_Worker->thread.joinable())
        return;
    if (m_Worker->thread.get_id() == std::this_thread::get_id())
        m_Worker->thread.detach();
    else
        m_Worker->thread.join();
}

Ref<ScriptAsyncResult> ScriptAsyncResult::Start(std::function<void()> call, const AsyncCallback& completed,
                                                const Ref<ScriptingObject>& state, const void* origin,
                                                std::shared_ptr<void> value)
{
    Ref<ScriptAsyncResult> result = NewScriptObject<ScriptAsyncResult>();
    result.Get()->m_State = state;
    result.Get()->m_Origin = origin;
    result.Get()->m_Value = std::move(value);
    Worker& worker = *result.Get()->m_Worker;
    // The new thread may end the result (and read the thread member) before the assignment
    // below is done: it waits for the lock first.
    std::lock_guard<std::mutex> assigning(worker.lock);
    worker.thread = std::thread([self = result, call = std::move(call), completed = AsyncCallback(completed)]() mutable {
        Worker& w = *self.Get()->m_Worker;
        {
            std::lock_guard<std::mutex> assigned(w.lock);
        }
        ScriptingThread* attached = AttachCurrentScriptingThread();
        try
        {
            call();
        }
        catch (...)
        {
            w.raised = CaptureCurrentScriptException();
        }
        w.completed.store(true);
        if (!completed.IsEmpty())
        {
            // Nobody waits for the callback: what it raises is logged, never lost.
            try
            {
                completed.Invoke(self);
            }
            catch (...)
            {
                const Ref<Exception> exception = CaptureCurrentScriptException();
                ErrorString(("Exception in an asynchronous callback: " +
                             std::string(exception.Get() ? exception.Get()->get_Message().View() : std::string_view()))
                                .c_str());
            }
        }
        completed = AsyncCallback();
        call = nullptr;
        self = Ref<ScriptAsyncResult>();
        DetachCurrentScriptingThread(attached);
    });
    return result;
}

bool ScriptAsyncResult::get_IsCompleted() const
{
    return m_Worker->completed.load();
}

void ScriptAsyncResult::End(const void* origin)
{
    if (origin != m_Origin)
        throw InvalidOperationException("The IAsyncResult object provided does not match this delegate.");
    {
        std::lock_guard<std::mutex> guard(m_Worker->lock);
        if (m_Worker->ended)
            throw InvalidOperationException("EndInvoke can only be called once for each asynchronous operation.");
        m_Worker->ended = true;
    }
    // From the completion callback the call is already done; elsewhere wait for the worker.
    if (m_Worker->thread.joinable() && m_Worker->thread.get_id() != std::this_thread::get_id())
        m_Worker->thread.join();
    if (m_Worker->raised.Get())
        m_Worker->raised.Get()->Throw();
}

ORVEX_SCRIPT_CLASS(ScriptAsyncResult, kCoreLibraryImageName, "System.Runtime.Remoting.Messaging", "AsyncResult",
                   ScriptingObject, kTypeAttributePublic)
{
    ORVEX_METHOD(get_IsCompleted);
    ORVEX_METHOD(get_CompletedSynchronously);
    ORVEX_METHOD(get_AsyncState);
}
