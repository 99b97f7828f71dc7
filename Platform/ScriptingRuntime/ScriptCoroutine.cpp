#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"

namespace
{
const char* const kRuntimeNamespace = "Orvex.Scripting";
} // namespace

// The enumerator of one C++ coroutine; it owns the coroutine's frame.
class CoroutineEnumerator final : public ScriptEnumerator
{
    ORVEX_SCRIPT_CLASS_BODY(CoroutineEnumerator)
public:
    CoroutineEnumerator() = default;
    explicit CoroutineEnumerator(std::coroutine_handle<ScriptCoroutine::promise_type> handle) : m_Handle(handle) {}
    ~CoroutineEnumerator() override
    {
        if (m_Handle)
            m_Handle.destroy();
    }

    bool MoveNext() override
    {
        if (!m_Handle || m_Handle.done())
            return false;
        m_Handle.resume();
        ScriptCoroutine::promise_type& promise = m_Handle.promise();
        if (promise.exception)
        {
            std::exception_ptr exception = promise.exception;
            promise.exception = nullptr;
            promise.current = YieldInstruction();
            std::rethrow_exception(exception);
        }
        if (m_Handle.done())
        {
            promise.current = YieldInstruction();
            return false;
        }
        return true;
    }

    const YieldInstruction& GetCurrent() const override
    {
        static const YieldInstruction kNone;
        return m_Handle ? m_Handle.promise().current : kNone;
    }

private:
    std::coroutine_handle<ScriptCoroutine::promise_type> m_Handle;
};

ORVEX_SCRIPT_ENUM(YieldInstruction::Kind, kCoreLibraryImageName, kRuntimeNamespace, "YieldKind")

ORVEX_SCRIPT_STRUCT(YieldInstruction, kCoreLibraryImageName, kRuntimeNamespace, "YieldInstruction")
{
    ORVEX_FIELD(kind);
    ORVEX_FIELD(seconds);
    ORVEX_FIELD(object);
}

namespace
{
// IEnumerator.MoveNext and IEnumerator.get_Current, called through the interface.
class EnumeratorInterfaceMethod final : public ScriptingMethod
{
public:
    EnumeratorInterfaceMethod(ScriptingClass* interfaceClass, bool moveNext)
        : ScriptingMethod(moveNext ? "MoveNext" : "get_Current", interfaceClass, false,
                          GetCoreTypeForTypeCode(moveNext ? kScriptTypeBoolean : kScriptTypeObject), {}),
          m_MoveNext(moveNext)
    {
    }
    ScriptValue Invoke(ScriptingObject* self, const ScriptValue*) const override
    {
        ScriptEnumerator* enumerator = dynamic_cast<ScriptEnumerator*>(self);
        if (enumerator == nullptr)
            throw InvalidCastException("Specified cast is not valid.");
        return m_MoveNext ? ScriptValue(enumerator->MoveNext()) : enumerator->get_Current();
    }

private:
    bool m_MoveNext;
};
} // namespace

ORVEX_SCRIPT_CLASS(ScriptEnumerator, kCoreLibraryImageName, kRuntimeNamespace, "Enumerator", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ScriptingClass* enumeratorInterface = GetScriptingCoreClasses().enumerator;
    enumeratorInterface->AddMethod(new EnumeratorInterfaceMethod(enumeratorInterface, true));
    enumeratorInterface->AddMethod(new EnumeratorInterfaceMethod(enumeratorInterface, false));
    builder.Interface(enumeratorInterface);
    ORVEX_METHOD(MoveNext);
    ORVEX_METHOD(get_Current);
}

ORVEX_SCRIPT_CLASS(CoroutineEnumerator, kCoreLibraryImageName, kRuntimeNamespace, "CoroutineEnumerator",
                   ScriptEnumerator, kTypeAttributeSealed)
{
}

YieldInstruction YieldInstruction::AsyncOperation(const Ref<ScriptingObject>& operation)
{
    YieldInstruction instruction;
    instruction.kind = kAsyncOperation;
    instruction.object = operation;
    return instruction;
}

YieldInstruction YieldInstruction::WebRequest(const Ref<ScriptingObject>& request)
{
    YieldInstruction instruction;
    instruction.kind = kWebRequest;
    instruction.object = request;
    return instruction;
}

ScriptValue ScriptEnumerator::get_Current() const
{
    const YieldInstruction& current = GetCurrent();
    if (current.kind == YieldInstruction::kNextFrame)
        return ScriptValue();
    if (current.kind == YieldInstruction::kObject)
        return ScriptValue(current.object);
    return ScriptValue::Struct(ScriptStructClassOf<YieldInstruction>(), &current);
}

void ScriptEnumerator::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    if (ScriptingObject* object = GetCurrent().object.Get())
        visitor.Visit(object);
}

ScriptCoroutine ScriptCoroutine::promise_type::get_return_object()
{
    auto handle = std::coroutine_handle<promise_type>::from_promise(*this);
    enumerator = new CoroutineEnumerator(handle);
    MarkScriptHeapObject(enumerator);
    return ScriptCoroutine(enumerator);
}

namespace
{
YieldInstruction Instruction(YieldInstruction::Kind kind, float seconds = 0.0f)
{
    YieldInstruction instruction;
    instruction.kind = kind;
    instruction.seconds = seconds;
    return instruction;
}
} // namespace

std::suspend_always ScriptCoroutine::promise_type::yield_value(std::nullptr_t)
{
    current = Instruction(YieldInstruction::kNextFrame);
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(int32_t)
{
    current = Instruction(YieldInstruction::kNextFrame);
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(WaitForSeconds wait)
{
    current = Instruction(YieldInstruction::kWaitForSeconds, wait.seconds);
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(WaitForFixedUpdate)
{
    current = Instruction(YieldInstruction::kWaitForFixedUpdate);
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(WaitForEndOfFrame)
{
    current = Instruction(YieldInstruction::kWaitForEndOfFrame);
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(const ScriptCoroutine& nested)
{
    return yield_value(nested.GetEnumerator());
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(const Ref<ScriptEnumerator>& nested)
{
    current = Instruction(YieldInstruction::kNestedCoroutine);
    current.object = nested;
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(const Ref<ScriptingObject>& object)
{
    // A null object waits a frame, as yielding null does.
    current = Instruction(object.Get() != nullptr ? YieldInstruction::kObject : YieldInstruction::kNextFrame);
    current.object = object;
    return {};
}

std::suspend_always ScriptCoroutine::promise_type::yield_value(YieldInstruction instruction)
{
    current = static_cast<YieldInstruction&&>(instruction);
    return {};
}

ScriptingClass* ScriptTypeTraits<ScriptCoroutine>::Class()
{
    return GetScriptingCoreClasses().enumerator;
}

ScriptCoroutine ScriptTypeTraits<ScriptCoroutine>::FromValue(const ScriptValue& value)
{
    Ref<ScriptEnumerator> enumerator(dynamic_cast<ScriptEnumerator*>(ScriptValueToObject(value, Class())));
    if (enumerator.Get() == nullptr && !value.IsNull())
        ThrowScriptConversionError(value, Class());
    return ScriptCoroutine::FromEnumerator(enumerator);
}
