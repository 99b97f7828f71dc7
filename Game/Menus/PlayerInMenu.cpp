#include "Game/Menus/PlayerInMenu.h"
#include "Game/Flow/Customization/CustomizationController.h"
#include "Game/Flow/GameController.h"
#include "Game/Input/InputController.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Math/Random.h"

namespace Game
{
void PlayerInMenu::Start()
{
    animator = GetComponent<OrvexEngine::Animator>();
}

void PlayerInMenu::Update()
{
    randomValue = OrvexEngine::Random::Range(0, 2500);
    if (animator)
        animator->SetInteger(ScriptString("Random"), randomValue);
}

void PlayerInSnapView::Start()
{
    animator = GetComponent<OrvexEngine::Animator>();
}

void PlayerInSnapView::Update()
{
    if (!InputController::TouchDown(0))
        return;
    randomValue = OrvexEngine::Random::Range(0, 3);
    if (!animator)
        return;
    if (randomValue == 1)
        animator->SetTrigger(ScriptString("idleWarmup"));
    else if (randomValue == 0)
        animator->SetTrigger(ScriptString("idleBored"));
}

void PlayerInSnapView::OnEnable()
{
    Ref<CustomizationController> kits = CustomizationController::get_Instance();
    if (!kits || !GameController::instance)
        return;
    const TeamID team = static_cast<TeamID>(GameController::instance->get_currentTeam());
    const int32_t variant = OrvexEngine::Random::Range(0, 5);
    kits->ApplyOutfitToFirstPlayerWithTag(ScriptString("PlayerInSnapView"), team, variant,
                                          CustomizationController::get_myTeamOutfit(), false, false);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::PlayerInMenu;
using Game::PlayerInSnapView;
ORVEX_SCRIPT_CLASS(PlayerInMenu, kGameImageName, "", "PlayerInMenu", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(animator);
    ORVEX_FIELD(randomValue);
}
ORVEX_SCRIPT_CLASS(PlayerInSnapView, kGameImageName, "", "PlayerInSnapView", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnEnable);
    ORVEX_FIELD(animator);
    ORVEX_FIELD(randomValue);
}
