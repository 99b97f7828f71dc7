#include "ScriptAPI/TrackedReference.h"
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
bool TrackedReference::op_Equality(const Ref<TrackedReference>& x, const Ref<TrackedReference>& y)
{
    const TrackedReference* a = x.Get();
    const TrackedReference* b = y.Get();
    if (a == nullptr && b == nullptr)
        return true;
    if (a == nullptr)
        return b->m_Ptr == nullptr;
    if (b == nullptr)
        return a->m_Ptr == nullptr;
    return a->m_Ptr == b->m_Ptr;
}

bool TrackedReference::Equals(const ScriptValue& o) const
{
    // "o as TrackedReference": anything else counts as a null reference.
    ScriptingObject* object = o.GetKind() == ScriptValue::kObject ? o.AsObject() : nullptr;
    Ref<TrackedReference> other(dynamic_cast<TrackedReference*>(object));
    return op_Equality(other, Ref<TrackedReference>(const_cast<TrackedReference*>(this)));
}

int32_t TrackedReference::GetHashCode() const
{
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(m_Ptr));
}

ORVEX_SCRIPT_CLASS(TrackedReference, "OrvexEngine.dll", "OrvexEngine", "TrackedReference", ScriptingObject,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(op_Equality);
    ORVEX_METHOD(Equals);
    ORVEX_METHOD(GetHashCode);
}

void DefineTrackedReferenceClasses()
{
    TrackedReference::StaticClass();
}
} // namespace OrvexEngine
