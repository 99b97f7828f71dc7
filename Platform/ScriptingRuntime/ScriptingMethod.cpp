#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

ScriptingMethod::ScriptingMethod(const char* name, ScriptingClass* declaringClass, bool isStatic,
                                 const ScriptingType* returnType, std::vector<const ScriptingType*> parameterTypes)
    : m_Name(name), m_DeclaringClass(declaringClass), m_IsStatic(isStatic), m_IsGenericDefinition(false),
      m_ReturnType(returnType), m_ParameterTypes(static_cast<std::vector<const ScriptingType*>&&>(parameterTypes)),
      m_DirectCall(nullptr), m_ListedCall(nullptr), m_ExactListedCall(nullptr), m_ExactType(nullptr)
{
}

ScriptingMethod::ListedCall ScriptingMethod::GetListedCallFor(const ScriptingObject& self) const
{
    // A derived class may override the function without registering it: only the exact
    // type is known to reach the registering class's own function.
    if (m_ExactListedCall != nullptr && typeid(self) == *m_ExactType)
        return m_ExactListedCall;
    return m_ListedCall;
}

ScriptingMethod::~ScriptingMethod() = default;

const ScriptingType* ScriptingMethod::GetParameterType(int index) const
{
    if (index < 0 || index >= GetParameterCount())
        return nullptr;
    return m_ParameterTypes[static_cast<size_t>(index)];
}

bool ScriptingMethod::HasAttribute(const ScriptingClass* attributeClass) const
{
    for (const ScriptingClass* attribute : m_Attributes)
    {
        if (attribute->IsSubclassOf(attributeClass))
            return true;
    }
    return false;
}
