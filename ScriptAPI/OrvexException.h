#pragma once
// OrvexEngine.OrvexException: what the engine's internal calls raise for errors of their own;
// OrvexEngine.UnassignedReferenceException: a serialized reference field used while unset.
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace OrvexEngine
{
// The two exceptions' message when none is given.
inline constexpr const char* kOrvexRuntimeErrorMessage = "A Orvex Runtime error occurred!";

#define ORVEX_DECLARE_ENGINE_EXCEPTION(Name)                                                                   \
    class Name : public SystemException                                                                      \
    {                                                                                                        \
        ORVEX_SCRIPT_EXCEPTION_BODY(Name)                                                                    \
    public:                                                                                                  \
        using SystemException::SystemException;                                                              \
        Name() : SystemException(kOrvexRuntimeErrorMessage) {}                                               \
        Ref<Exception> Clone() const override { return NewScriptObject<Name>(*this); }                       \
        [[noreturn]] void Throw() const override { throw *this; }                                            \
    };

ORVEX_DECLARE_ENGINE_EXCEPTION(OrvexException)
ORVEX_DECLARE_ENGINE_EXCEPTION(UnassignedReferenceException)

#undef ORVEX_DECLARE_ENGINE_EXCEPTION
} // namespace OrvexEngine
