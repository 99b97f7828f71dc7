#pragma once
// The exception classes, mirroring the managed exception types. Script code and internal
// calls throw them by value (`throw ArgumentException("...")`) and catch them by class;
// whoever invokes script code on the engine's behalf catches them all (ScriptInvocation.h),
// so none crosses into engine code. Each is also a script class of its managed name.
#include <cstdarg>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

class Exception : public ScriptingObject
{
    ORVEX_SCRIPT_EXCEPTION_BODY(Exception)
public:
    Exception();
    explicit Exception(const ScriptString& message);
    explicit Exception(const char* message);
    Exception(const ScriptString& message, const Ref<Exception>& innerException);

    const ScriptString& get_Message() const { return m_Message; }
    void SetMessage(const ScriptString& message) { m_Message = message; }
    // The script frames that were running where the exception was made, innermost first.
    const ScriptString& get_StackTrace() const { return m_StackTrace; }
    void SetStackTrace(const ScriptString& trace) { m_StackTrace = trace; }
    const Ref<Exception>& get_InnerException() const { return m_InnerException; }
    // A heap copy of the exception (of its full class), for holding it past the catch.
    virtual Ref<Exception> Clone() const;
    // Throws a copy of the exception's full class.
    [[noreturn]] virtual void Throw() const;

protected:
    void VisitOtherReferences(ScriptingReferenceVisitor& visitor) const override;

private:
    ScriptString m_Message;
    ScriptString m_StackTrace;
    Ref<Exception> m_InnerException;
};

// Exception classes that add nothing but their name.
#define ORVEX_DECLARE_SCRIPT_EXCEPTION(Name, Base)                                                            \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        ORVEX_SCRIPT_EXCEPTION_BODY(Name)                                                                    \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        Name() = default;                                                                                    \
        Ref<Exception> Clone() const override { return NewScriptObject<Name>(*this); }                       \
        [[noreturn]] void Throw() const override { throw *this; }                                            \
    };

ORVEX_DECLARE_SCRIPT_EXCEPTION(SystemException, Exception)
ORVEX_DECLARE_SCRIPT_EXCEPTION(NullReferenceException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(ArgumentException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(ArgumentNullException, ArgumentException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(InvalidOperationException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(NotSupportedException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(NotImplementedException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(IndexOutOfRangeException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(InvalidCastException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(FormatException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(OverflowException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(KeyNotFoundException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(MissingMemberException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(MissingMethodException, MissingMemberException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(MissingFieldException, MissingMemberException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(SecurityException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(ArrayTypeMismatchException, SystemException)
ORVEX_DECLARE_SCRIPT_EXCEPTION(IOException, SystemException)

// The exception a caught C++ exception stands for: a script exception's heap copy; any
// other standard exception as System.Exception with its what(); anything else as
// System.Exception "Unknown native exception". Call inside a catch block.
Ref<Exception> CaptureCurrentScriptException();

// Puts the exception classes into the core image, for lookups by name.
void RegisterScriptExceptionClasses();

// Throw the exception class with a printf-style message (cut to 5119 characters).
[[noreturn]] void ThrowScriptException(ScriptingClass* exceptionClass, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The same, for callers that gathered their own variable arguments.
[[noreturn]] void ThrowScriptExceptionV(ScriptingClass* exceptionClass, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));
