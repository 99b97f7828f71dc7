#pragma once
// One call from native code into a script method: method, target, up to ten typed
// arguments and what to do with an exception. No exception leaves Invoke.
#include <cstdint>
#include <string>
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ManagedMethod inMethod) : method(inMethod) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The returned object (value results boxed), null for void. Clears the out-parameter;
    // an exception is kept (the out-parameter borrows it from this invocation), logged when
    // asked, and gives null.
    virtual ManagedObjectRef Invoke(ManagedObject* exceptionOut);
    virtual bool Check() const { return true; }
    ManagedObjectRef InvokeDiscardingException();

    ManagedMethod method = nullptr;
    ManagedObject target = nullptr;
    int32_t objectInstanceID = 0;
    ManagedClass klass = nullptr;
    bool logException = true;
    ManagedObjectRef exception;

protected:
    ManagedObjectRef InvokeWithArguments(void** arguments, int argumentCount, ManagedObject* exceptionOut);
};

// What the runtime receives for each argument: the address of its value slot for Boolean,
// int and float arguments, the object itself for references, the given address for value
// data passed in place.
struct InvocationArguments
{
    enum ArgumentType : int32_t
    {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kPointer = 5,
        kArray = 6,
    };
    static constexpr int kMaxArguments = 10;

    InvocationArguments() = default;
    // The argument pointers point into this block.
    InvocationArguments(const InvocationArguments&) = delete;
    InvocationArguments& operator=(const InvocationArguments&) = delete;

    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    // A new managed string, kept with the arguments; null for null.
    void AddString(const char* text);
    void AddStdString(const std::string& text) { AddString(text.c_str()); }
    void AddObject(ManagedObject object);
    void AddPointer(void* valueData);
    void AddArray(ManagedObject array);

    union Value
    {
        int32_t integer;
        float single;
    };
    Value values[kMaxArguments] = {};
    void* arguments[kMaxArguments] = {};
    int32_t types[kMaxArguments] = {};
    int32_t count = 0;

private:
    // False when the block is full: the argument is refused, not written past the end.
    bool Reserve();
    void Add(ArgumentType type, void* argument);
    ManagedObjectRef m_Strings[kMaxArguments];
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

    ManagedObjectRef Invoke(ManagedObject* exceptionOut) override;
    using ScriptingInvocationNoArgs::Invoke;
    ManagedObjectRef Invoke()
    {
        ManagedObject ignored = nullptr;
        return Invoke(&ignored);
    }
    // True when the argument count equals the method's parameter count.
    bool Check() const override;
    ManagedObjectRef InvokeIfChecked(ManagedObject* exceptionOut);
    ManagedObjectRef InvokeIfMethodFound();
    bool InvokeReturningBool();
    void DropExtraArguments();
};
