#include "ScriptAPI/AnimationEvent.h"
#include <cstring>
#include <functional>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"

namespace OrvexEngine
{
AnimationEvent::AnimationEvent() : m_FunctionName(""), m_StringParameter("") {}

Ref<AnimationState> AnimationEvent::get_animationState() const
{
    if (m_Source != AnimationEventSource::Legacy)
        Debug::LogError("AnimationEvent was not fired by Animation component, you shouldn't use "
                        "AnimationEvent.animationState");
    return m_StateSender;
}

AnimatorStateInfo AnimationEvent::get_animatorStateInfo() const
{
    if (m_Source != AnimationEventSource::Animator)
        Debug::LogError("AnimationEvent was not fired by Animator component, you shouldn't use "
                        "AnimationEvent.animatorStateInfo");
    return m_AnimatorStateInfo;
}

AnimatorClipInfo AnimationEvent::get_animatorClipInfo() const
{
    if (m_Source != AnimationEventSource::Animator)
        Debug::LogError("AnimationEvent was not fired by Animator component, you shouldn't use "
                        "AnimationEvent.animatorClipInfo");
    return m_AnimatorClipInfo;
}

int32_t AnimationEvent::GetHash() const
{
    if (m_FunctionName.IsNull())
        throw NullReferenceException("");
    int32_t timeBits = 0;
    std::memcpy(&timeBits, &m_Time, sizeof(timeBits));
    const int32_t nameHash = int32_t(std::hash<std::string_view>()(m_FunctionName.View()));
    return int32_t(33u * uint32_t(nameHash) + uint32_t(timeBits));
}

ORVEX_SCRIPT_CLASS(AnimationEvent, "OrvexEngine.dll", "OrvexEngine", "AnimationEvent", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_Time);
    ORVEX_PRIVATE_FIELD(m_FunctionName);
    ORVEX_PRIVATE_FIELD(m_StringParameter);
    ORVEX_PRIVATE_FIELD(m_ObjectReferenceParameter);
    ORVEX_PRIVATE_FIELD(m_FloatParameter);
    ORVEX_PRIVATE_FIELD(m_IntParameter);
    ORVEX_PRIVATE_FIELD(m_MessageOptions);
    ORVEX_PRIVATE_FIELD(m_Source);
    ORVEX_PRIVATE_FIELD(m_StateSender);
    ORVEX_PRIVATE_FIELD(m_AnimatorStateInfo);
    ORVEX_PRIVATE_FIELD(m_AnimatorClipInfo);
    ORVEX_METHOD(get_data);
    ORVEX_METHOD(set_data);
    ORVEX_METHOD(get_stringParameter);
    ORVEX_METHOD(set_stringParameter);
    ORVEX_METHOD(get_floatParameter);
    ORVEX_METHOD(set_floatParameter);
    ORVEX_METHOD(get_intParameter);
    ORVEX_METHOD(set_intParameter);
    ORVEX_METHOD(get_objectReferenceParameter);
    ORVEX_METHOD(set_objectReferenceParameter);
    ORVEX_METHOD(get_functionName);
    ORVEX_METHOD(set_functionName);
    ORVEX_METHOD(get_time);
    ORVEX_METHOD(set_time);
    ORVEX_METHOD(get_messageOptions);
    ORVEX_METHOD(set_messageOptions);
    ORVEX_METHOD(get_isFiredByLegacy);
    ORVEX_METHOD(get_isFiredByAnimator);
    ORVEX_METHOD(get_animationState);
    ORVEX_METHOD(get_animatorStateInfo);
    ORVEX_METHOD(get_animatorClipInfo);
    ORVEX_METHOD(GetHash);
}

void DefineAnimationEventClasses()
{
    ScriptEnumClassOf<AnimationEventSource>();
    AnimationEvent::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::AnimationEventSource, "OrvexEngine.dll", "OrvexEngine", "AnimationEventSource")
