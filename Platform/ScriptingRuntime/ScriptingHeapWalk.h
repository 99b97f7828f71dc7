#pragma once
// The explicit heap walk that stands in for a collector's marking: from given roots and from
// the static fields of every class, each object is visited once and its references followed
// (ScriptingObject::VisitReferences); objects of the root class are reported.
#include <cstddef>
#include "Platform/ScriptingRuntime/ScriptingTypes.h"

typedef void (*ScriptingHeapWalkCallback)(ScriptingObject* object, void* userData);

class ScriptingHeapWalk
{
public:
    // Reports objects whose class is or derives from rootClass, at most maxCount of them; with
    // no root class, the wrappers of live engine objects.
    ScriptingHeapWalk(ScriptingClass* rootClass, size_t maxCount, ScriptingHeapWalkCallback callback, void* userData);
    ~ScriptingHeapWalk();
    ScriptingHeapWalk(const ScriptingHeapWalk&) = delete;
    ScriptingHeapWalk& operator=(const ScriptingHeapWalk&) = delete;

    void WalkFrom(ScriptingObject* root);
    void WalkStaticFields();
    size_t GetReportedCount() const { return m_Reported; }

private:
    struct State;
    State* m_State;
    ScriptingClass* m_RootClass;
    size_t m_MaxCount;
    size_t m_Reported;
    ScriptingHeapWalkCallback m_Callback;
    void* m_UserData;
};
