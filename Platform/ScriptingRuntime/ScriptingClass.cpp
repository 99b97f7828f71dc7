#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include <cstdio>
#include <cstring>
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingDefinitionLock.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"

ScriptingClass::ScriptingClass(ScriptingImage* image, const char* namespaceName, const char* name, ScriptingClass* parent,
                               uint32_t typeAttributes, uint32_t kinds, int32_t typeCode)
    : m_Image(image), m_Namespace(namespaceName != nullptr ? namespaceName : ""), m_Name(name), m_Parent(parent),
      m_TypeAttributes(typeAttributes), m_Kinds(kinds), m_Type{typeCode, this}, m_ElementClass(nullptr), m_Rank(0),
      m_ValueSize(sizeof(void*)), m_ValueOps(nullptr), m_Factory(nullptr), m_GenericDefinition(nullptr),
      m_GenericArgument(nullptr)
{
    // Engine wrappers stay engine wrappers down the hierarchy.
    if (parent != nullptr)
        m_Kinds |= parent->m_Kinds & kClassKindEngineObject;
}

ScriptingClass::~ScriptingClass()
{
    for (ScriptingMethod* method : m_Methods)
        delete method;
    for (ScriptingField* field : m_Fields)
        delete field;
}

bool ScriptingClass::IsSubclassOf(const ScriptingClass* base) const
{
    if (base == nullptr)
        return false;
    for (const ScriptingClass* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        if (klass == base)
            return true;
        if (base->IsInterface())
        {
            for (const ScriptingClass* implemented : klass->m_Interfaces)
            {
                if (implemented->IsSubclassOf(base))
                    return true;
            }
        }
    }
    return false;
}

const ScriptingAttribute* ScriptingClass::FindAttribute(const ScriptingClass* attributeClass) const
{
    for (const ScriptingAttribute& attribute : m_Attributes)
    {
        if (attribute.attributeClass != nullptr && attribute.attributeClass->IsSubclassOf(attributeClass))
            return &attribute;
    }
    return nullptr;
}

bool ScriptingClass::HasAttribute(const ScriptingClass* attributeClass) const
{
    return FindAttribute(attributeClass) != nullptr;
}

ScriptingMethod* ScriptingClass::FindMethod(const char* name, int parameterCount, int flags) const
{
    if (name == nullptr)
        return nullptr;
    for (const ScriptingClass* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (ScriptingMethod* method : klass->m_Methods)
        {
            if (std::strcmp(method->GetName(), name) != 0 || method->IsGenericDefinition())
                continue;
            if (parameterCount != -1 && method->GetParameterCount() != parameterCount)
                continue;
            if ((flags & kMethodSearchInstanceOnly) != 0 && method->IsStatic())
                continue;
            if ((flags & kMethodSearchStaticOnly) != 0 && !method->IsStatic())
                continue;
            if ((flags & kMethodSearchParameterless) != 0 && method->GetParameterCount() != 0)
                continue;
            return method;
        }
        if ((flags & kMethodSearchThisClassOnly) != 0)
            break;
    }
    return nullptr;
}

ScriptingField* ScriptingClass::FindField(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const ScriptingClass* klass = this; klass != nullptr; klass = klass->m_Parent)
    {
        for (ScriptingField* field : klass->m_Fields)
        {
            if (std::strcmp(field->GetName(), name) == 0)
                return field;
        }
    }
    return nullptr;
}

ScriptingClass* ScriptingClass::GetArrayClass(int rank)
{
    if (rank < 1)
        rank = 1;
    ScriptingDefinitionLock lock;
    if (m_ArrayClasses.size() < static_cast<size_t>(rank))
        m_ArrayClasses.resize(static_cast<size_t>(rank), nullptr);
    ScriptingClass*& arrayClass = m_ArrayClasses[static_cast<size_t>(rank - 1)];
    if (arrayClass == nullptr)
    {
        char name[512];
        std::snprintf(name, sizeof(name), "%s[%.*s]", m_Name, rank - 1, ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,");
        const ScriptingCoreClasses& core = GetScriptingCoreClasses();
        arrayClass = new ScriptingClass(m_Image, m_Namespace, InternScriptName(name), core.array,
                                        kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable,
                                        kClassKindArray, kScriptTypeSZArray);
        arrayClass->SetElementClass(this, rank);
    }
    return arrayClass;
}

void ScriptingClass::AddMethod(ScriptingMethod* method)
{
    m_Methods.push_back(method);
}

void ScriptingClass::AddField(ScriptingField* field)
{
    m_Fields.push_back(field);
}

void ScriptingClass::AddInterface(ScriptingClass* interfaceClass)
{
    if (interfaceClass != nullptr)
        m_Interfaces.push_back(interfaceClass);
}

void ScriptingClass::AddAttribute(const ScriptingAttribute& attribute)
{
    m_Attributes.push_back(attribute);
}

void ScriptingClass::SetValueLayout(size_t valueSize, const ScriptingValueOps* ops)
{
    m_ValueSize = valueSize;
    m_ValueOps = ops;
}

void ScriptingClass::SetElementClass(ScriptingClass* elementClass, int rank)
{
    m_ElementClass = elementClass;
    m_Rank = rank;
}

void ScriptingClass::SetGenericInstance(ScriptingClass* definition, ScriptingClass* argument)
{
    m_GenericDefinition = definition;
    m_GenericArgument = argument;
    m_Kinds |= kClassKindGenericInstance;
}

size_t FormatScriptClassFullName(const ScriptingClass* klass, char* out, size_t capacity)
{
    if (klass == nullptr)
    {
        if (capacity > 0)
            out[0] = '\0';
        return 0;
    }
    const char* namespaceName = klass->GetNamespace();
    int written;
    if (klass->GetGenericArgument() != nullptr)
    {
        char argument[512];
        FormatScriptClassFullName(klass->GetGenericArgument(), argument, sizeof(argument));
        written = std::snprintf(out, capacity, "%s%s%s[%s]", namespaceName, *namespaceName ? "." : "", klass->GetName(), argument);
    }
    else
        written = std::snprintf(out, capacity, "%s%s%s", namespaceName, *namespaceName ? "." : "", klass->GetName());
    return written > 0 ? static_cast<size_t>(written) : 0;
}
