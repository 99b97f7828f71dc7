#pragma once
// The record an animation event hands to an event method that takes it; the engine fills
// it from its own event in the field order below.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
enum class AnimationEventSource : int32_t
{
    NoSource = 0,
    Legacy = 1,
    Animator = 2,
};

class AnimationEvent : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationEvent)
public:
    AnimationEvent();

    ScriptString get_data() const { return m_StringParameter; }
    void set_data(const ScriptString& value) { m_StringParameter = value; }
    ScriptString get_stringParameter() const { return m_StringParameter; }
    void set_stringParameter(const ScriptString& value) { m_StringParameter = value; }
    float get_floatParameter() const { return m_FloatParameter; }
    void set_floatParameter(float value) { m_FloatParameter = value; }
    int32_t get_intParameter() const { return m_IntParameter; }
    void set_intParameter(int32_t value) { m_IntParameter = value; }
    Ref<Object> get_objectReferenceParameter() const { return m_ObjectReferenceParameter; }
    void set_objectReferenceParameter(const Ref<Object>& value) { m_ObjectReferenceParameter = value; }
    ScriptString get_functionName() const { return m_FunctionName; }
    void set_functionName(const ScriptString& value) { m_FunctionName = value; }
    float get_time() const { return m_Time; }
    void set_time(float value) { m_Time = value; }
    int32_t get_messageOptions() const { return m_MessageOptions; }
    void set_messageOptions(int32_t value) { m_MessageOptions = value; }
    bool get_isFiredByLegacy() const { return m_Source == AnimationEventSource::Legacy; }
    bool get_isFiredByAnimator() const { return m_Source == AnimationEventSource::Animator; }
    // Each logs an error when the event came from the other kind of player, and still
    // answers the field.
    Ref<AnimationState> get_animationState() const;
    AnimatorStateInfo get_animatorStateInfo() const;
    AnimatorClipInfo get_animatorClipInfo() const;
    // Raises NullReferenceException when the function name is null.
    int32_t GetHash() const;

    float m_Time = 0.0f;
    ScriptString m_FunctionName;
    ScriptString m_StringParameter;
    Ref<Object> m_ObjectReferenceParameter;
    float m_FloatParameter = 0.0f;
    int32_t m_IntParameter = 0;
    int32_t m_MessageOptions = 0;
    AnimationEventSource m_Source = AnimationEventSource::NoSource;
    Ref<AnimationState> m_StateSender;
    AnimatorStateInfo m_AnimatorStateInfo;
    AnimatorClipInfo m_AnimatorClipInfo;
};

void DefineAnimationEventClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::AnimationEventSource)
