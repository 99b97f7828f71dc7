#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingCoreClasses.h"
#include "Platform/ScriptingRuntime/ScriptingField.h"

ScriptingObject::ScriptingObject()
    : m_Class(nullptr), m_CachedPtr(nullptr), m_InstanceID(0), m_ReferenceCount(0), m_HeapObject(false)
{
}

ScriptingObject::ScriptingObject(const ScriptingObject& other)
    : m_Class(other.m_Class), m_CachedPtr(nullptr), m_InstanceID(0), m_ReferenceCount(0), m_HeapObject(false)
{
}

ScriptingObject::~ScriptingObject() = default;

ScriptingClass* ScriptingObject::DeclaredClass() const
{
    return StaticClass();
}

ScriptingClass* ScriptingObject::StaticClass()
{
    return GetScriptingCoreClasses().object;
}

bool ScriptingObject::IsAlive() const
{
    return !GetScriptingClass()->IsEngineObjectClass() || GetCachedPtr() != nullptr;
}

namespace
{
void VisitFieldsOf(const ScriptingClass* klass, const void* instance, ScriptingReferenceVisitor& visitor);

void VisitValue(const ScriptingType* type, const void* address, ScriptingReferenceVisitor& visitor)
{
    if (IsReferenceTypeCode(type->typeCode))
    {
        if (ScriptingObject* referenced = *static_cast<ScriptingObject* const*>(address))
            visitor.Visit(referenced);
        return;
    }
    if (type->typeCode == kScriptTypeValueType && type->klass != nullptr && !type->klass->IsEnum())
        VisitFieldsOf(type->klass, address, visitor);
}

void VisitFieldsOf(const ScriptingClass* klass, const void* instance, ScriptingReferenceVisitor& visitor)
{
    if (klass == nullptr)
        return;
    VisitFieldsOf(klass->GetParent(), instance, visitor);
    for (const ScriptingField* field : klass->GetFields())
    {
        if (!field->IsStatic())
            VisitValue(field->GetType(), field->GetAddress(const_cast<void*>(instance)), visitor);
    }
}
} // namespace

void VisitScriptValueReferences(const ScriptingType* type, const void* address, ScriptingReferenceVisitor& visitor)
{
    VisitValue(type, address, visitor);
}

void VisitScriptStructReferences(const ScriptingClass* klass, const void* value, ScriptingReferenceVisitor& visitor)
{
    VisitFieldsOf(klass, value, visitor);
}

void ScriptingObject::VisitReferences(ScriptingReferenceVisitor& visitor) const
{
    VisitFieldsOf(GetScriptingClass(), this, visitor);
    VisitOtherReferences(visitor);
}

void MarkScriptHeapObject(ScriptingObject* object)
{
    object->m_HeapObject = true;
}

void AddScriptObjectReference(const ScriptingObject* object)
{
    object->m_ReferenceCount.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseScriptObjectReference(const ScriptingObject* object)
{
    if (object->m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && object->m_HeapObject)
        delete object;
}

bool ScriptObjectIsAlive(const ScriptingObject* object)
{
    return object != nullptr && object->IsAlive();
}

bool ScriptObjectsEqual(const ScriptingObject* a, const ScriptingObject* b)
{
    const bool aNull = !ScriptObjectIsAlive(a);
    const bool bNull = !ScriptObjectIsAlive(b);
    if (aNull || bNull)
    {
        if (!(aNull && bNull))
            return false;
        // Handles of destroyed objects keep their identity: two of different objects differ.
        if (a != nullptr && b != nullptr)
            return a == b || a->GetInstanceID() == b->GetInstanceID();
        return true;
    }
    return a == b;
}
