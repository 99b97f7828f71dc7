#pragma once
// The line a script class puts at the top of its body; ScriptRegistration.h has the
// registration beside the class.
#include "Platform/ScriptingRuntime/ScriptingObject.h"

template <class T> class ScriptClassBuilder;

// Declares the class's script class and its member table; access is public afterwards.
#define ORVEX_SCRIPT_CLASS_BODY(T)                                                                           \
public:                                                                                                      \
    using ThisScriptClass = T;                                                                               \
    static ScriptingClass* StaticClass();                                                                    \
    static void DescribeScriptClass(ScriptClassBuilder<T>& builder);                                         \
                                                                                                             \
protected:                                                                                                   \
    ScriptingClass* DeclaredClass() const override { return StaticClass(); }                                 \
                                                                                                             \
public:

#define ORVEX_SCRIPT_EXCEPTION_BODY(T) ORVEX_SCRIPT_CLASS_BODY(T)

// Beside a struct or enum used by script classes, in its header: declares its script class.
#define ORVEX_DECLARE_SCRIPT_STRUCT(T)                                                                       \
    template <> ScriptingClass* ScriptStructClassOf<T>();
#define ORVEX_DECLARE_SCRIPT_ENUM(T)                                                                         \
    template <> ScriptingClass* ScriptEnumClassOf<T>();

template <class T> ScriptingClass* ScriptStructClassOf();
template <class T> ScriptingClass* ScriptEnumClassOf();
