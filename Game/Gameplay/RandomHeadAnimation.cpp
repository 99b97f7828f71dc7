#include "Game/Gameplay/RandomHeadAnimation.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
void RandomHeadAnimation::Start()
{
    anim = GetComponent<OrvexEngine::Animator>();
    Pick();
}

void RandomHeadAnimation::Update() { Pick(); }

void RandomHeadAnimation::Pick()
{
    if (anim)
        anim->SetInteger(ScriptString("Random"), OrvexEngine::Random::Range(randomMin, randomMax));
}
} // namespace Game

using Game::RandomHeadAnimation;
ORVEX_SCRIPT_CLASS(RandomHeadAnimation, kGameImageName, "", "RandomHeadAnimation", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(Randomize);
    ORVEX_FIELD(anim);
    ORVEX_FIELD(randomMin);
    ORVEX_FIELD(randomMax);
}
