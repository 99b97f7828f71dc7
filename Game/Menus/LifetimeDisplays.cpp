#include "Game/Menus/LifetimeDisplays.h"
#include <string>
#include "Game/Flow/GameController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
void Write(const Ref<CCText>& label, const std::string& text)
{
    if (label)
        label->set_Text(text.c_str());
}
} // namespace

void AbstractLTDisplay::Awake()
{
    ScriptArray<Ref<CCText>> labels = GetComponentsInChildren<CCText>(true);
    textBox = labels.Length() > 0 ? labels.Get(0) : Ref<CCText>();
}

void LTDisplayAchievements::OnEnable()
{
    Write(textBox, std::to_string(GameController::instance->GetUnlockedAchievementsCount()) + "/28");
}

void LTDisplayCoins::OnEnable()
{
    Write(textBox, std::to_string(GameController::instance->get_PlayerCoins()));
}

void LTDisplayCups::OnEnable()
{
    Write(textBox, std::to_string(GameController::instance->GetAllCups()) + "/300");
}
} // namespace Game

using Game::AbstractLTDisplay;
using Game::LTDisplayAchievements;
using Game::LTDisplayCoins;
using Game::LTDisplayCups;
ORVEX_SCRIPT_CLASS(AbstractLTDisplay, kGameImageName, "", "AbstractLTDisplay", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic | kTypeAttributeAbstract)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(OnStart);
}
ORVEX_SCRIPT_CLASS(LTDisplayAchievements, kGameImageName, "", "LTDisplayAchievements", Game::AbstractLTDisplay,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(LTDisplayCoins, kGameImageName, "", "LTDisplayCoins", Game::AbstractLTDisplay, kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(LTDisplayCups, kGameImageName, "", "LTDisplayCups", Game::AbstractLTDisplay, kTypeAttributePublic) {}
