#include "ScriptAPI/AnimationCurve.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(AnimationCurve*, const ScriptArray<Keyframe>&)>
    gInit("OrvexEngine.AnimationCurve::Init(OrvexEngine.Keyframe[])");
InternalCallBinding<float(AnimationCurve*, float)> gEvaluate("OrvexEngine.AnimationCurve::Evaluate(System.Single)");
InternalCallBinding<void(AnimationCurve*)> gCleanup("OrvexEngine.AnimationCurve::Cleanup()");
} // namespace

AnimationCurve::AnimationCurve()
{
    Init(ScriptArray<Keyframe>());
}

AnimationCurve::AnimationCurve(const ScriptArray<Keyframe>& keys)
{
    Init(keys);
}

AnimationCurve::~AnimationCurve()
{
    Cleanup();
}

void AnimationCurve::Init(const ScriptArray<Keyframe>& keys)
{
    gInit(this, keys);
}

void AnimationCurve::Cleanup()
{
    gCleanup(this);
}

float AnimationCurve::Evaluate(float time)
{
    return gEvaluate(this, time);
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    ScriptArray<Keyframe> keys = ScriptArray<Keyframe>::New(2);
    keys[0] = Keyframe(timeStart, valueStart, 0.0f, tangent);
    keys[1] = Keyframe(timeEnd, valueEnd, tangent, 0.0f);
    return NewScriptObject<AnimationCurve>(keys);
}

ORVEX_SCRIPT_CLASS(AnimationCurve, "OrvexEngine.dll", "OrvexEngine", "AnimationCurve", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(Evaluate);
    ORVEX_METHOD(Linear);
}

void DefineAnimationCurveClasses()
{
    AnimationCurve::StaticClass();
}
} // namespace OrvexEngine
