#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"

ScriptingMethod::ScriptingMethod(const char* name, ScriptingClass* declaringClass, bool isStatic,
                                 const ScriptingType* returnType, std::vector<const ScriptingType*> parameterTypes)
    : m_Name(name), m_DeclaringClass(declaringClass), m_IsStatic(isStatic), m_IsGenericDefinition(false),
      m_ReturnType(returnType), m_ParameterTypes(static_cast<std::vector<const ScriptingType*>&&>(parameterTypes)),
      m_DirectCall(nullptr), m_ListedCall(nullptr)
{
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
