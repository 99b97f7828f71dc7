#pragma once
// A handle on an engine-owned record that has no Object wrapper: equal to another handle
// on the same record, and equal to null once its record is gone.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

namespace OrvexEngine
{
class TrackedReference : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(TrackedReference)
public:
    static bool op_Equality(const Ref<TrackedReference>& x, const Ref<TrackedReference>& y);
    bool Equals(const ScriptValue& o) const;
    int32_t GetHashCode() const;

    void* m_Ptr = nullptr;
};

void DefineTrackedReferenceClasses();
} // namespace OrvexEngine
