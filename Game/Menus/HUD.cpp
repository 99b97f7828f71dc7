#include "Game/Menus/HUD.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Input/NormalCamera.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace Game
{
namespace
{
// The sound-effects category of the game's sound helper.
constexpr int32_t kSoundEffects = 0;
} // namespace

void HUD::Update()
{
    const OrvexEngine::Vector3 at = get_transform()->get_position();
    pauseButton->set_position(OrvexEngine::Vector3(at.x + pauseButtonLeftOffset, at.y, 0.0f));
}

void HUD::moveHUDPlayers(int32_t remainingPlayers)
{
    const int32_t index = 2 - remainingPlayers;
    if (remainingPlayers < 0 || remainingPlayers > 2 || index >= int32_t(playerHead.size()))
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    playersLeft = remainingPlayers;
    if (playerHead[size_t(index)])
        OrvexEngine::Object::Destroy(playerHead[size_t(index)]);
}

OrvexEngine::Vector3 HUD::ViewportToWorldPoint2D(OrvexEngine::Vector2 screenPosition)
{
    OrvexEngine::Vector3 point =
        OrvexEngine::Camera::get_main()->ViewportToWorldPoint(OrvexEngine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    point.z = 0.0f;
    return point;
}

void PauseMenu::OnButtonStart()
{
    if (Ref<OrvexEngine::Camera> main = OrvexEngine::Camera::get_main())
        cameraScript = main->get_gameObject()->GetComponent<NormalCamera>();
}

void PauseMenu::PauseButton()
{
    LevelControllerLink* level = LevelControllerLink::current;
    const Ref<LevelInformation>& clock = LevelInformation::instance;
    // Without a running level there is nothing to pause.
    if (level == nullptr || !clock)
        return;
    if (level->get_currentState() == LevelState::PAUSE || clock->GetCurrentGametime() <= 0)
        return;
    if (cameraScript)
        cameraScript->SetCurrentlyScrolling(false);
    if (EffectsLink::current != nullptr)
        EffectsLink::current->Mute(true, kSoundEffects);
    if (MenusLink::current != nullptr)
        MenusLink::current->SetMenuState(IngameMenuState::PAUSE);
}
} // namespace Game

using Game::HUD;
using Game::PauseMenu;
ORVEX_SCRIPT_CLASS(HUD, kGameImageName, "", "HUD", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_METHOD(moveHUDPlayers);
    ORVEX_METHOD(ViewportToWorldPoint2D);
    ORVEX_FIELD(pauseButtonLeftOffset);
    ORVEX_FIELD(pauseButton);
    ORVEX_FIELD(playersLeft);
}
ORVEX_SCRIPT_CLASS(PauseMenu, kGameImageName, "", "PauseMenu", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(PauseButton);
}
