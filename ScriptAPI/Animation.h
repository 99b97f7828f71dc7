#pragma once
// The legacy animation component seen from scripts: playing its states by name, sampling,
// and enumerating its states.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/TrackedReference.h"

namespace OrvexEngine
{
enum class PlayMode : int32_t
{
    StopSameLayer = 0,
    StopAll = 4,
};

// One state of a legacy animation component. The handle names its component too, so a state
// that is gone (or whose component is) raises NullReferenceException ("GetRef").
class AnimationState : public TrackedReference
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationState)
public:
    float get_time();
    void set_time(float value);
    float get_speed();
    void set_speed(float value);
    float get_length();
    ScriptString get_name();

    int32_t m_AnimationID = 0;
};

class Animation : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Animation)
public:
    class Enumerator : public ScriptingObject
    {
        ORVEX_SCRIPT_CLASS_BODY(Enumerator)
    public:
        Enumerator() = default;
        explicit Enumerator(const Ref<Animation>& outer) : m_Outer(outer) {}
        // Raises NullReferenceException without an outer component.
        bool MoveNext();
        Ref<AnimationState> get_Current();
        void Reset() { m_CurrentIndex = -1; }

        Ref<Animation> m_Outer;
        int32_t m_CurrentIndex = -1;
    };

    bool Play();
    bool Play(PlayMode mode);
    bool Play(const ScriptString& animation);
    bool Play(const ScriptString& animation, PlayMode mode);
    bool get_isPlaying();
    bool IsPlaying(const ScriptString& name);
    // The enabled, weighted states at their current times, at once.
    void Sample();
    Ref<Enumerator> GetEnumerator();
    // Raises OrvexException ("Animation State out of bounds!") outside 0..count-1.
    Ref<AnimationState> GetStateAtIndex(int32_t index);
    int32_t GetStateCount();

private:
    bool PlayDefaultAnimation(PlayMode mode);
    static void INTERNAL_CALL_Sample(const Ref<Animation>& self);
};

void DefineAnimationComponentClasses();
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::PlayMode)
