#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptCallStack.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace
{
constexpr uint32_t kPublicSerializable = kTypeAttributePublic | kTypeAttributeSerializable;
// Formatted exception messages are cut to one less than this.
constexpr size_t kMessageBufferSize = 5120;

ScriptString CurrentStackTrace()
{
    if (GetScriptCallDepth() == 0)
        return ScriptString::Empty();
    std::vector<char> text(FormatScriptStackTrace(nullptr, 0) + 1);
    FormatScriptStackTrace(text.data(), text.size());
    return ScriptString(text.data());
}
} // namespace

Exception::Exception() : m_StackTrace(CurrentStackTrace()) {}
Exception::Exception(const ScriptString& message) : m_Message(message), m_StackTrace(CurrentStackTrace()) {}
Exception::Exception(const char* message) : Exception(ScriptString(message)) {}
Exception::Exception(const ScriptString& message, const Ref<Exception>& innerException)
    : m_Message(message), m_StackTrace(CurrentStackTrace()), m_InnerException(innerException)
{
}

Ref<Exception> Exception::Clone() const
{
    return NewScriptObject<Exception>(*this);
}

void Exception::Throw() const
{
    throw *this;
}

void Exception::VisitOtherReferences(ScriptingReferenceVisitor& visitor) const
{
    if (m_InnerException.Get() != nullptr)
        visitor.Visit(m_InnerException.Get());
}

ORVEX_SCRIPT_CLASS(Exception, kCoreLibraryImageName, "System", "Exception", ScriptingObject, kPublicSerializable)
{
    ORVEX_METHOD(get_Message);
    ORVEX_METHOD(get_StackTrace);
    ORVEX_METHOD(get_InnerException);
}

#define ORVEX_REGISTER_EXCEPTION(Name, Namespace, Base)                                                       \
    ORVEX_SCRIPT_CLASS(Name, kCoreLibraryImageName, Namespace, #Name, Base, kPublicSerializable) {}

ORVEX_REGISTER_EXCEPTION(SystemException, "System", Exception)
ORVEX_REGISTER_EXCEPTION(NullReferenceException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(ArgumentException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(ArgumentNullException, "System", ArgumentException)
ORVEX_REGISTER_EXCEPTION(ArgumentOutOfRangeException, "System", ArgumentException)
ORVEX_REGISTER_EXCEPTION(InvalidOperationException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(NotSupportedException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(NotImplementedException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(IndexOutOfRangeException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(InvalidCastException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(FormatException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(OverflowException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(KeyNotFoundException, "System.Collections.Generic", SystemException)
ORVEX_REGISTER_EXCEPTION(MissingMemberException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(MissingMethodException, "System", MissingMemberException)
ORVEX_REGISTER_EXCEPTION(MissingFieldException, "System", MissingMemberException)
ORVEX_REGISTER_EXCEPTION(SecurityException, "System.Security", SystemException)
ORVEX_REGISTER_EXCEPTION(ArrayTypeMismatchException, "System", SystemException)
ORVEX_REGISTER_EXCEPTION(IOException, "System.IO", SystemException)

void RegisterScriptExceptionClasses()
{
    // Defined on first use; naming them here puts them in the core image for lookups by name.
    ScriptingClass* (*const classes[])() = {
        &Exception::StaticClass, &SystemException::StaticClass, &NullReferenceException::StaticClass,
        &ArgumentException::StaticClass, &ArgumentNullException::StaticClass,
        &ArgumentOutOfRangeException::StaticClass, &InvalidOperationException::StaticClass,
        &NotSupportedException::StaticClass, &NotImplementedException::StaticClass,
        &IndexOutOfRangeException::StaticClass, &InvalidCastException::StaticClass, &FormatException::StaticClass,
        &OverflowException::StaticClass, &KeyNotFoundException::StaticClass, &MissingMemberException::StaticClass,
        &MissingMethodException::StaticClass, &MissingFieldException::StaticClass, &SecurityException::StaticClass,
        &ArrayTypeMismatchException::StaticClass, &IOException::StaticClass};
    for (ScriptingClass* (*staticClass)() : classes)
        staticClass();
}

void ThrowScriptNullReference()
{
    throw NullReferenceException("Object reference not set to an instance of an object");
}

Ref<Exception> CaptureCurrentScriptException()
{
    try
    {
        throw;
    }
    catch (const Exception& exception)
    {
        return exception.Clone();
    }
    catch (const std::exception& exception)
    {
        return NewScriptObject<Exception>(exception.what());
    }
    catch (...)
    {
        return NewScriptObject<Exception>("Unknown native exception");
    }
}

namespace
{
[[noreturn]] void ThrowWithMessage(ScriptingClass* exceptionClass, const char* message)
{
    Ref<ScriptingObject> made;
    if (exceptionClass != nullptr && exceptionClass->GetFactory() != nullptr)
        made = exceptionClass->GetFactory()(exceptionClass);
    Exception* exception = dynamic_cast<Exception*>(made.Get());
    if (exception == nullptr)
        throw Exception(message);
    exception->SetMessage(ScriptString(message));
    exception->Throw();
    // Every override throws.
    __builtin_unreachable();
}
} // namespace

void ThrowScriptException(ScriptingClass* exceptionClass, const char* format, ...)
{
    char message[kMessageBufferSize];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    ThrowWithMessage(exceptionClass, message);
}

void ThrowScriptExceptionV(ScriptingClass* exceptionClass, const char* format, va_list arguments)
{
    char message[kMessageBufferSize];
    std::vsnprintf(message, sizeof(message), format, arguments);
    ThrowWithMessage(exceptionClass, message);
}
