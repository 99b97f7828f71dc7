#include "Platform/ScriptingRuntime/ScriptingField.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"

ScriptingField::ScriptingField(const char* name, ScriptingClass* parent, const ScriptingType* type, uint32_t flags,
                               size_t offset, void* staticAddress)
    : m_Name(name), m_Parent(parent), m_Type(type), m_Flags(flags), m_Offset(offset), m_StaticAddress(staticAddress)
{
}

void* ScriptingField::GetAddress(void* instance) const
{
    if (IsStatic())
        return m_StaticAddress;
    return static_cast<unsigned char*>(instance) + m_Offset;
}

bool ScriptingField::HasAttribute(const ScriptingClass* attributeClass) const
{
    for (const ScriptingClass* attribute : m_Attributes)
    {
        if (attribute->IsSubclassOf(attributeClass))
            return true;
    }
    return false;
}

bool IsReferenceTypeCode(int32_t typeCode)
{
    return typeCode == kScriptTypeString || typeCode == kScriptTypeClass || typeCode == kScriptTypeObject ||
           typeCode == kScriptTypeSZArray || typeCode == kScriptTypeGenericInstance;
}
