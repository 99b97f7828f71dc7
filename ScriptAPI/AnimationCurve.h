#pragma once
// A keyframed curve owned by a script object: the native curve lives from construction
// until the object goes away.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Math/Keyframe.h"

namespace OrvexEngine
{
class AnimationCurve : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationCurve)
public:
    // An empty curve.
    AnimationCurve();
    // The keys sorted by time; null keys make an empty curve.
    explicit AnimationCurve(const ScriptArray<Keyframe>& keys);
    ~AnimationCurve() override;
    AnimationCurve(const AnimationCurve&) = delete;
    AnimationCurve& operator=(const AnimationCurve&) = delete;

    // Raises NullReferenceException ("GetRef") once the native curve is gone.
    float Evaluate(float time);
    // The straight line through the two points (equal times give an infinite slope).
    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    void* m_Ptr = nullptr;

private:
    void Init(const ScriptArray<Keyframe>& keys);
    void Cleanup();
};

void DefineAnimationCurveClasses();
} // namespace OrvexEngine
