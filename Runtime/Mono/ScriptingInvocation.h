#pragma once
// One call from native code into a script method: method, target, up to ten typed
// arguments and what to do with an exception. No exception leaves Invoke.
#include <cstdint>
#include <string>
#include "Runtime/Mono/ScriptingBridge.h"

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ManagedMethod inMethod) : method(inMethod) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // Clears the out-parameter; an exception is kept (the out-parameter borrows it from
    // this invocation), logged when asked, and gives null.
    virtual ScriptValue Invoke(ManagedObject* exceptionOut);
    virtual bool Check() const { return true; }
    ScriptValue InvokeDiscardingException();

    ManagedMethod method = nullptr;
    ManagedObject target = nullptr;
    int32_t objectInstanceID = 0;
    ManagedClass klass = nullptr;
    bool logException = true;
    ManagedObjectRef exception;

protected:
    ScriptValue InvokeWithArguments(const ScriptValue* arguments, int argumentCount, ManagedObject* exceptionOut);
};

struct InvocationArguments
{
    enum ArgumentType : int32_t
    {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kArray = 6,
        kValue = 7,
    };
    static constexpr int kMaxArguments = 10;

    InvocationArguments() = default;
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddString(const char* text);
    void AddStdString(const std::string& text) { AddString(text.c_str()); }
    void AddObject(ManagedObject object);
    void AddArray(ManagedObject array);
    // A boxed value as it stands (the runtime converts it to the parameter's type).
    void AddValue(const ScriptValue& value);

    ScriptValue values[kMaxArguments];
    int32_t types[kMaxArguments] = {};
    int32_t count = 0;

private:
    // False when the block is full: the argument is refused, not written past the end.
    bool Reserve();
};

class ScriptingInvocation : public ScriptingInvocationNoArgs, public InvocationArguments
{
public:
    explicit ScriptingInvocation(ManagedMethod inMethod = nullptr) : ScriptingInvocationNoArgs(inMethod) {}
    // The method of that name (any parameter count) in the object's class or its bases.
    ScriptingInvocation(ManagedObject object, const char* methodName);
    ScriptingInvocation(ManagedClass klass, const char* methodName);
    ScriptingInvocation(const char* assembly, const char* namespaceName, const char* className,
                        const char* methodName);

    ScriptValue Invoke(ManagedObject* exceptionOut) override;
    using ScriptingInvocationNoArgs::Invoke;
    ScriptValue Invoke()
    {
        ManagedObject ignored = nullptr;
        return Invoke(&ignored);
    }
    // True when the argument count equals the method's parameter count.
    bool Check() const override;
    ScriptValue InvokeIfChecked(ManagedObject* exceptionOut);
    ScriptValue InvokeIfMethodFound();
    bool InvokeReturningBool();
    void DropExtraArguments();
};
