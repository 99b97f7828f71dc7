#include "Runtime/Animation/AnimationNatives.h"
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingObject.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/OrvexException.h"

namespace
{
::Animation& Self(const ScriptingObject* self)
{
    return NativeAs<::Animation>(self);
}

std::string Utf8(const ScriptString& text)
{
    return std::string(text.View());
}

// The state behind a handle, while its component still has it.
::AnimationState& StateOf(const OrvexEngine::AnimationState* handle)
{
    ::AnimationState* state = handle != nullptr ? static_cast<::AnimationState*>(handle->m_Ptr) : nullptr;
    Object* owner = handle != nullptr ? Object::IDToPointer(handle->m_AnimationID) : nullptr;
    if (state != nullptr && owner != nullptr && owner->IsDerivedFrom(ClassID(Animation)))
    {
        ::Animation& animation = static_cast<::Animation&>(*owner);
        for (int i = 0; i < animation.GetStateCount(); ++i)
            if (animation.GetStateAt(i) == state)
                return *state;
    }
    throw NullReferenceException("GetRef");
}

void AnimationSample(ScriptingObject* self)
{
    Self(self).Sample();
}

bool AnimationIsPlayingAny(ScriptingObject* self)
{
    return Self(self).IsPlayingAny();
}

bool AnimationIsPlaying(ScriptingObject* self, const ScriptString& name)
{
    return Self(self).IsPlaying(Utf8(name));
}

bool AnimationPlay(ScriptingObject* self, const ScriptString& name, int32_t mode)
{
    return Self(self).Play(Utf8(name), mode);
}

bool AnimationPlayDefault(ScriptingObject* self, int32_t mode)
{
    return Self(self).PlayDefaultAnimation(mode);
}

Ref<OrvexEngine::AnimationState> AnimationGetStateAtIndex(ScriptingObject* self, int32_t index)
{
    ::Animation& animation = Self(self);
    if (index < 0 || index >= animation.GetStateCount())
        throw OrvexEngine::OrvexException("Animation State out of bounds!");
    Ref<OrvexEngine::AnimationState> handle = NewScriptObject<OrvexEngine::AnimationState>();
    handle->m_Ptr = animation.GetStateAt(index);
    handle->m_AnimationID = animation.GetInstanceID();
    return handle;
}

int32_t AnimationGetStateCount(ScriptingObject* self)
{
    return Self(self).GetStateCount();
}

float StateGetTime(OrvexEngine::AnimationState* self)
{
    return float(StateOf(self).GetTime());
}

void StateSetTime(OrvexEngine::AnimationState* self, float value)
{
    StateOf(self).SetTime(value);
}

float StateGetSpeed(OrvexEngine::AnimationState* self)
{
    return StateOf(self).GetSpeed();
}

void StateSetSpeed(OrvexEngine::AnimationState* self, float value)
{
    StateOf(self).SetSpeed(value);
}

float StateGetLength(OrvexEngine::AnimationState* self)
{
    return StateOf(self).GetLength();
}

ScriptString StateGetName(OrvexEngine::AnimationState* self)
{
    return ScriptString(StateOf(self).GetName().c_str());
}
} // namespace

void RegisterAnimationNatives()
{
    RegisterInternalCall("OrvexEngine.Animation::INTERNAL_CALL_Sample", &AnimationSample);
    RegisterInternalCall("OrvexEngine.Animation::get_isPlaying", &AnimationIsPlayingAny);
    RegisterInternalCall("OrvexEngine.Animation::IsPlaying", &AnimationIsPlaying);
    RegisterInternalCall("OrvexEngine.Animation::Play", &AnimationPlay);
    RegisterInternalCall("OrvexEngine.Animation::PlayDefaultAnimation", &AnimationPlayDefault);
    RegisterInternalCall("OrvexEngine.Animation::GetStateAtIndex", &AnimationGetStateAtIndex);
    RegisterInternalCall("OrvexEngine.Animation::GetStateCount", &AnimationGetStateCount);
    RegisterInternalCall("OrvexEngine.AnimationState::get_time", &StateGetTime);
    RegisterInternalCall("OrvexEngine.AnimationState::set_time", &StateSetTime);
    RegisterInternalCall("OrvexEngine.AnimationState::get_speed", &StateGetSpeed);
    RegisterInternalCall("OrvexEngine.AnimationState::set_speed", &StateSetSpeed);
    RegisterInternalCall("OrvexEngine.AnimationState::get_length", &StateGetLength);
    RegisterInternalCall("OrvexEngine.AnimationState::get_name", &StateGetName);
}
