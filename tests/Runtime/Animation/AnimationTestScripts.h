#pragma once
// Script classes that receive animation events, in "Game.dll"; each call is recorded as
// "<method>(<argument>)" in the host tests' log.
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
enum class EventSide : int32_t
{
    Left = 0,
    Right = 1,
};
} // namespace Game
ORVEX_DECLARE_SCRIPT_ENUM(Game::EventSide)

namespace Game
{
class EventReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EventReceiver)
public:
    void Step();
    void TakeFloat(float value);
    void TakeInt(int32_t value);
    void TakeString(const ScriptString& value);
    void TakeSide(EventSide side);
    void TakeObject(const Ref<OrvexEngine::Object>& object);
    void TakeTwo(int32_t a, int32_t b);
    // Records "TakeEvent(<function>,<data>,<int>,<source>)" and keeps the event in LastEvent().
    void TakeEvent(const Ref<OrvexEngine::AnimationEvent>& event);
};

// Records "OnAnimatorIK(<layer>)" for each IK pass of its Animator.
class IKReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(IKReceiver)
public:
    void OnAnimatorIK(int32_t layer);
};

// Records "OnAnimatorMove()" for each root-motion step of its Animator.
class MoveReceiver : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MoveReceiver)
public:
    void OnAnimatorMove();
};

// The event the last TakeEvent call received.
Ref<OrvexEngine::AnimationEvent>& LastEvent();

void DefineAnimationTestScriptClasses();
} // namespace Game
