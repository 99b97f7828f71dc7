#pragma once
// A method of a script class: name, declaring class, parameter and return types, static or
// instance, attributes, and how it is called with boxed arguments.
#include <cstdint>
#include <typeinfo>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class ScriptingMethod
{
public:
    // A null return type is void.
    ScriptingMethod(const char* name, ScriptingClass* declaringClass, bool isStatic,
                    const ScriptingType* returnType, std::vector<const ScriptingType*> parameterTypes);
    ScriptingMethod(const ScriptingMethod&) = delete;
    ScriptingMethod& operator=(const ScriptingMethod&) = delete;
    virtual ~ScriptingMethod();

    const char* GetName() const { return m_Name; }
    ScriptingClass* GetDeclaringClass() const { return m_DeclaringClass; }
    bool IsStatic() const { return m_IsStatic; }
    int GetParameterCount() const { return static_cast<int>(m_ParameterTypes.size()); }
    // Null past the end.
    const ScriptingType* GetParameterType(int index) const;
    // Null for void.
    const ScriptingType* GetReturnType() const { return m_ReturnType; }
    // An uninstantiated generic method is never found by name.
    bool IsGenericDefinition() const { return m_IsGenericDefinition; }
    void SetGenericDefinition(bool generic) { m_IsGenericDefinition = generic; }

    const std::vector<ScriptingClass*>& GetAttributes() const { return m_Attributes; }
    void AddAttribute(ScriptingClass* attributeClass) { m_Attributes.push_back(attributeClass); }
    bool HasAttribute(const ScriptingClass* attributeClass) const;

    // Runs the method. The arguments match the parameters in count and are converted to
    // their types (a value that does not convert raises ArgumentException); self is null for
    // static methods and of the declaring class otherwise. Script exceptions propagate.
    virtual ScriptValue Invoke(ScriptingObject* self, const ScriptValue* arguments) const = 0;

    // The typed call of an instance method without parameters that returns nothing, given by
    // its registration so that the frame loop's calls box nothing; null for other methods.
    // Self is of the declaring class; script exceptions propagate.
    using DirectCall = void (*)(const ScriptingMethod& method, ScriptingObject* self);
    DirectCall GetDirectCall() const { return m_DirectCall; }
    // The same method's call for an engine list (ScriptListedCall.h); null where the
    // registration named the function only at run time.
    using ListedCall = void (*)(void* owner, const void* method, void* self);
    ListedCall GetListedCall() const { return m_ListedCall; }
    // The listed call for this target: on an object whose type is exactly the registering
    // class, one that calls the class's own function without virtual dispatch (dispatch
    // would reach that same function); otherwise, or without one, GetListedCall.
    ListedCall GetListedCallFor(const ScriptingObject& self) const;

protected:
    void SetDirectCall(DirectCall call) { m_DirectCall = call; }
    void SetListedCall(ListedCall call) { m_ListedCall = call; }
    void SetExactListedCall(ListedCall call, const std::type_info& type)
    {
        m_ExactListedCall = call;
        m_ExactType = &type;
    }

private:
    const char* m_Name;
    ScriptingClass* m_DeclaringClass;
    bool m_IsStatic;
    bool m_IsGenericDefinition;
    const ScriptingType* m_ReturnType;
    std::vector<const ScriptingType*> m_ParameterTypes;
    std::vector<ScriptingClass*> m_Attributes;
    DirectCall m_DirectCall;
    ListedCall m_ListedCall;
    ListedCall m_ExactListedCall;
    const std::type_info* m_ExactType;
};
