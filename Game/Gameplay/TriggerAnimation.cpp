#include "Game/Gameplay/TriggerAnimation.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Physics2D.h"

namespace Game
{
bool TriggerAnimation::yellowTriggered = false;
bool TriggerAnimation::redTriggered = false;
bool TriggerAnimation::blueTriggered = false;

void TriggerAnimation::Start()
{
    yellowTriggered = false;
    redTriggered = false;
    blueTriggered = false;
    animator = GetComponent<OrvexEngine::Animator>();
}

void TriggerAnimation::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>&)
{
    if (animator)
        animator->SetBool(ScriptString("Triggered"), true);
    switch (myPlatformColor)
    {
    case platformColor::YELLOW: yellowTriggered = true; break;
    case platformColor::RED: redTriggered = true; break;
    case platformColor::BLUE: blueTriggered = true; break;
    }
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::platformColor, kGameImageName, "", "platformColor")

using Game::TriggerAnimation;
ORVEX_SCRIPT_CLASS(TriggerAnimation, kGameImageName, "", "TriggerAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_FIELD(myPlatformColor);
    ORVEX_FIELD(animator);
    ORVEX_FIELD(currentBaseState);
}
