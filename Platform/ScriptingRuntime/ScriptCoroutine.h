#pragma once
// Coroutines of script code: C++20 coroutines behind the enumerator contract (MoveNext,
// Current) that the host steps. A coroutine yields what the host waits for:
//     ScriptCoroutine FadeOut()
//     {
//         co_yield WaitForSeconds{0.5f};   // timed
//         co_yield nullptr;                // next frame
//         co_yield FlashTwice();           // a nested coroutine, run to its end first
//     }
// Nothing runs before the first MoveNext, as with a managed iterator.
#include <coroutine>
#include <cstdint>
#include <exception>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptTypeTraits.h"

struct WaitForSeconds
{
    float seconds;
};
struct WaitForFixedUpdate
{
};
struct WaitForEndOfFrame
{
};

// What a coroutine step yielded.
struct YieldInstruction
{
    enum Kind : int32_t
    {
        kNextFrame,
        kWaitForSeconds,
        kWaitForFixedUpdate,
        kWaitForEndOfFrame,
        // object: the enumerator or running coroutine to wait for.
        kNestedCoroutine,
        // object: the asynchronous operation or web request to wait for.
        kAsyncOperation,
        kWebRequest,
        // object: any other yielded object (a yield-instruction object, a coroutine handle);
        // the host reads it by its class, and Current is the object itself.
        kObject,
    };
    Kind kind = kNextFrame;
    float seconds = 0.0f;
    Ref<ScriptingObject> object;

    static YieldInstruction AsyncOperation(const Ref<ScriptingObject>& operation);
    static YieldInstruction WebRequest(const Ref<ScriptingObject>& request);
};
ORVEX_DECLARE_SCRIPT_STRUCT(YieldInstruction)
ORVEX_DECLARE_SCRIPT_ENUM(YieldInstruction::Kind)

// System.Collections.IEnumerator as the host sees it.
class ScriptEnumerator : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(ScriptEnumerator)
public:
    // Runs to the next yield: true when one came, false at the end. A script exception of the
    // step propagates to the caller, and the enumerator is then at its end.
    virtual bool MoveNext() = 0;
    // The last yielded instruction.
    virtual const YieldInstruction& GetCurrent() const = 0;
    // The managed form of Current: null for the next frame, a yielded object itself, else a
    // boxed YieldInstruction.
    ScriptValue get_Current() const;

protected:
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;
};

class CoroutineEnumerator;

class ScriptCoroutine
{
public:
    struct promise_type
    {
        YieldInstruction current;
        std::exception_ptr exception;
        CoroutineEnumerator* enumerator = nullptr;

        ScriptCoroutine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t);
        // Any number means "next frame", as yielding 0 does in managed code.
        std::suspend_always yield_value(int32_t);
        std::suspend_always yield_value(WaitForSeconds wait);
        std::suspend_always yield_value(WaitForFixedUpdate);
        std::suspend_always yield_value(WaitForEndOfFrame);
        std::suspend_always yield_value(const ScriptCoroutine& nested);
        std::suspend_always yield_value(const Ref<ScriptEnumerator>& nested);
        std::suspend_always yield_value(const Ref<ScriptingObject>& object);
        std::suspend_always yield_value(YieldInstruction instruction);
    };

    ScriptCoroutine() = default;
    static ScriptCoroutine FromEnumerator(const Ref<ScriptEnumerator>& enumerator) { return ScriptCoroutine(enumerator.Get()); }
    // The enumerator that steps the coroutine; null for an empty one.
    const Ref<ScriptEnumerator>& GetEnumerator() const { return m_Enumerator; }
    operator Ref<ScriptEnumerator>() const { return m_Enumerator; }

private:
    explicit ScriptCoroutine(ScriptEnumerator* enumerator) : m_Enumerator(enumerator) {}
    Ref<ScriptEnumerator> m_Enumerator;
};

template <> struct ScriptTypeTraits<ScriptCoroutine>
{
    static ScriptingClass* Class();
    static const ScriptingType* Type() { return GetClassType(Class()); }
    static ScriptValue ToValue(const ScriptCoroutine& value) { return ScriptValue(value.GetEnumerator()); }
    static ScriptCoroutine FromValue(const ScriptValue& value);
};
