#include "Runtime/Scripting/Bindings/AnimationCurveNatives.h"
#include <algorithm>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "ScriptAPI/AnimationCurve.h"

namespace
{
typedef AnimationCurveTpl<float> NativeCurve;
// Both wrap modes of a new curve.
constexpr int kNewCurveWrapMode = 2;

NativeCurve* CurveOf(const OrvexEngine::AnimationCurve* self)
{
    NativeCurve* curve = self != nullptr ? static_cast<NativeCurve*>(self->m_Ptr) : nullptr;
    if (curve == nullptr)
        throw NullReferenceException("GetRef");
    return curve;
}

void AnimationCurveInit(OrvexEngine::AnimationCurve* self, const ScriptArray<OrvexEngine::Keyframe>& keys)
{
    if (self == nullptr)
        throw NullReferenceException("GetRef");
    NativeCurve* curve = new NativeCurve(kMemDynamicArray);
    curve->SetPreInfinity(kNewCurveWrapMode);
    curve->SetPostInfinity(kNewCurveWrapMode);
    if (!keys.IsNull())
    {
        dynamic_array<NativeCurve::KeyframeType> copied(kMemTempAlloc);
        copied.reserve(size_t(keys.Length()));
        for (int32_t i = 0; i < keys.Length(); ++i)
        {
            const OrvexEngine::Keyframe& key = keys[i];
            copied.push_back(NativeCurve::KeyframeType(key.m_Time, key.m_Value, key.m_InTangent, key.m_OutTangent));
        }
        std::sort(copied.begin(), copied.end(),
                  [](const NativeCurve::KeyframeType& a, const NativeCurve::KeyframeType& b) { return a.time < b.time; });
        curve->Assign(copied.begin(), copied.end());
    }
    // A second Init (never made by the wrapper) must not leak the first curve.
    delete static_cast<NativeCurve*>(self->m_Ptr);
    self->m_Ptr = curve;
}

float AnimationCurveEvaluate(OrvexEngine::AnimationCurve* self, float time)
{
    return CurveOf(self)->Evaluate(time);
}

void AnimationCurveCleanup(OrvexEngine::AnimationCurve* self)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<NativeCurve*>(self->m_Ptr);
    self->m_Ptr = nullptr;
}
} // namespace

void RegisterAnimationCurveNatives()
{
    RegisterInternalCall("OrvexEngine.AnimationCurve::Init", &AnimationCurveInit);
    RegisterInternalCall("OrvexEngine.AnimationCurve::Evaluate", &AnimationCurveEvaluate);
    RegisterInternalCall("OrvexEngine.AnimationCurve::Cleanup", &AnimationCurveCleanup);
}
