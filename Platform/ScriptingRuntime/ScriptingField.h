#pragma once
// A field of a script class or struct: name, declaring class, type, attribute flags and
// where its value lives (a byte offset in the instance, or an address for static fields).
#include <cstddef>
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

class ScriptingField
{
public:
    ScriptingField(const char* name, ScriptingClass* parent, const ScriptingType* type, uint32_t flags,
                   size_t offset, void* staticAddress);

    const char* GetName() const { return m_Name; }
    ScriptingClass* GetParent() const { return m_Parent; }
    const ScriptingType* GetType() const { return m_Type; }
    uint32_t GetFlags() const { return m_Flags; }
    bool IsStatic() const { return (m_Flags & kFieldAttributeStatic) != 0; }
    // From the start of the instance (of the value, for struct fields).
    size_t GetOffset() const { return m_Offset; }
    void* GetStaticAddress() const { return m_StaticAddress; }
    // The value's address in an instance (ignored for static fields).
    void* GetAddress(void* instance) const;

    const std::vector<ScriptingClass*>& GetAttributes() const { return m_Attributes; }
    void AddAttribute(ScriptingClass* attributeClass) { m_Attributes.push_back(attributeClass); }
    bool HasAttribute(const ScriptingClass* attributeClass) const;

private:
    const char* m_Name;
    ScriptingClass* m_Parent;
    const ScriptingType* m_Type;
    uint32_t m_Flags;
    size_t m_Offset;
    void* m_StaticAddress;
    std::vector<ScriptingClass*> m_Attributes;
};

// Whether a field of this type holds a script object reference.
bool IsReferenceTypeCode(int32_t typeCode);
