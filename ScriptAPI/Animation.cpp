#include "ScriptAPI/Animation.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"

namespace OrvexEngine
{
namespace
{
InternalCallBinding<void(Animation*)> gSample("OrvexEngine.Animation::INTERNAL_CALL_Sample(OrvexEngine.Animation)");
InternalCallBinding<bool(Animation*)> gIsPlayingAny("OrvexEngine.Animation::get_isPlaying()");
InternalCallBinding<bool(Animation*, const ScriptString&)>
    gIsPlaying("OrvexEngine.Animation::IsPlaying(System.String)");
InternalCallBinding<bool(Animation*, const ScriptString&, int32_t)>
    gPlay("OrvexEngine.Animation::Play(System.String,OrvexEngine.PlayMode)");
InternalCallBinding<bool(Animation*, int32_t)>
    gPlayDefault("OrvexEngine.Animation::PlayDefaultAnimation(OrvexEngine.PlayMode)");
InternalCallBinding<Ref<AnimationState>(Animation*, int32_t)>
    gGetStateAtIndex("OrvexEngine.Animation::GetStateAtIndex(System.Int32)");
InternalCallBinding<int32_t(Animation*)> gGetStateCount("OrvexEngine.Animation::GetStateCount()");
InternalCallBinding<float(AnimationState*)> gGetTime("OrvexEngine.AnimationState::get_time()");
InternalCallBinding<void(AnimationState*, float)> gSetTime("OrvexEngine.AnimationState::set_time(System.Single)");
InternalCallBinding<float(AnimationState*)> gGetSpeed("OrvexEngine.AnimationState::get_speed()");
InternalCallBinding<void(AnimationState*, float)> gSetSpeed("OrvexEngine.AnimationState::set_speed(System.Single)");
InternalCallBinding<float(AnimationState*)> gGetLength("OrvexEngine.AnimationState::get_length()");
InternalCallBinding<ScriptString(AnimationState*)> gGetName("OrvexEngine.AnimationState::get_name()");
} // namespace

float AnimationState::get_time()
{
    return gGetTime(this);
}

void AnimationState::set_time(float value)
{
    gSetTime(this, value);
}

float AnimationState::get_speed()
{
    return gGetSpeed(this);
}

void AnimationState::set_speed(float value)
{
    gSetSpeed(this, value);
}

float AnimationState::get_length()
{
    return gGetLength(this);
}

ScriptString AnimationState::get_name()
{
    return gGetName(this);
}

bool Animation::Enumerator::MoveNext()
{
    if (!m_Outer)
        throw NullReferenceException("");
    const int32_t count = m_Outer->GetStateCount();
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}

Ref<AnimationState> Animation::Enumerator::get_Current()
{
    if (!m_Outer)
        throw NullReferenceException("");
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

bool Animation::Play()
{
    return PlayDefaultAnimation(PlayMode::StopSameLayer);
}

bool Animation::Play(PlayMode mode)
{
    return PlayDefaultAnimation(mode);
}

bool Animation::Play(const ScriptString& animation)
{
    return Play(animation, PlayMode::StopSameLayer);
}

bool Animation::Play(const ScriptString& animation, PlayMode mode)
{
    return gPlay(this, animation, int32_t(mode));
}

bool Animation::PlayDefaultAnimation(PlayMode mode)
{
    return gPlayDefault(this, int32_t(mode));
}

bool Animation::get_isPlaying()
{
    return gIsPlayingAny(this);
}

bool Animation::IsPlaying(const ScriptString& name)
{
    return gIsPlaying(this, name);
}

void Animation::Sample()
{
    INTERNAL_CALL_Sample(Ref<Animation>(this));
}

void Animation::INTERNAL_CALL_Sample(const Ref<Animation>& self)
{
    gSample(self.Get());
}

Ref<Animation::Enumerator> Animation::GetEnumerator()
{
    return NewScriptObject<Enumerator>(Ref<Animation>(this));
}

Ref<AnimationState> Animation::GetStateAtIndex(int32_t index)
{
    return gGetStateAtIndex(this, index);
}

int32_t Animation::GetStateCount()
{
    return gGetStateCount(this);
}

ORVEX_SCRIPT_CLASS(AnimationState, "OrvexEngine.dll", "OrvexEngine", "AnimationState", TrackedReference,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(get_time);
    ORVEX_METHOD(set_time);
    ORVEX_METHOD(get_speed);
    ORVEX_METHOD(set_speed);
    ORVEX_METHOD(get_length);
    ORVEX_METHOD(get_name);
}

ORVEX_SCRIPT_CLASS(Animation::Enumerator, "OrvexEngine.dll", "OrvexEngine", "Animation/Enumerator", ScriptingObject,
                   kTypeAttributeSealed)
{
    ORVEX_PRIVATE_FIELD(m_Outer);
    ORVEX_PRIVATE_FIELD(m_CurrentIndex);
    ORVEX_METHOD(MoveNext);
    ORVEX_METHOD(get_Current);
    ORVEX_METHOD(Reset);
}

ORVEX_SCRIPT_CLASS(Animation, "OrvexEngine.dll", "OrvexEngine", "Animation", Behaviour, kTypeAttributePublic)
{
    ORVEX_METHOD_OVERLOAD(Play, bool (Animation::*)());
    ORVEX_METHOD_OVERLOAD(Play, bool (Animation::*)(PlayMode));
    ORVEX_METHOD_OVERLOAD(Play, bool (Animation::*)(const ScriptString&));
    ORVEX_METHOD_OVERLOAD(Play, bool (Animation::*)(const ScriptString&, PlayMode));
    ORVEX_METHOD(get_isPlaying);
    ORVEX_METHOD(IsPlaying);
    ORVEX_METHOD(Sample);
    ORVEX_METHOD(GetEnumerator);
    ORVEX_METHOD(GetStateAtIndex);
    ORVEX_METHOD(GetStateCount);
    ORVEX_METHOD(PlayDefaultAnimation);
    ORVEX_METHOD(INTERNAL_CALL_Sample);
}

void DefineAnimationComponentClasses()
{
    ScriptEnumClassOf<PlayMode>();
    AnimationState::StaticClass();
    Animation::StaticClass();
    Animation::Enumerator::StaticClass();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_ENUM(OrvexEngine::PlayMode, "OrvexEngine.dll", "OrvexEngine", "PlayMode")
