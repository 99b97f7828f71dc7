#pragma once
// What a coroutine can yield to say when it resumes, and the handles of what it can wait
// for: a running coroutine and a background operation. The host reads the waits by class.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

// The host's records behind the handles.
struct Coroutine;
class AsyncOperation;

namespace OrvexEngine
{
class YieldInstruction : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(YieldInstruction)
};

class WaitForSeconds final : public YieldInstruction
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForSeconds)
public:
    WaitForSeconds() = default;
    explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
    float m_Seconds = 0.0f;
};

class WaitForFixedUpdate final : public YieldInstruction
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForFixedUpdate)
};

class WaitForEndOfFrame final : public YieldInstruction
{
    ORVEX_SCRIPT_CLASS_BODY(WaitForEndOfFrame)
};

// Made only by the engine, which fills m_Ptr; the handle keeps the record until it goes.
class Coroutine final : public YieldInstruction
{
    ORVEX_SCRIPT_CLASS_BODY(Coroutine)
public:
    Coroutine() = default;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() override;
    ::Coroutine* m_Ptr = nullptr;

private:
    void ReleaseCoroutine();
};

// One reference on a native operation, dropped when the handle goes.
class AsyncOperation : public YieldInstruction
{
    ORVEX_SCRIPT_CLASS_BODY(AsyncOperation)
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    ~AsyncOperation() override;
    ::AsyncOperation* m_Ptr = nullptr;

private:
    void InternalDestroy();
};

void DefineYieldInstructionClasses();
} // namespace OrvexEngine
