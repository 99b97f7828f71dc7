#include "Game/Input/GameInputRegistration.h"
#include "Game/Input/CameraAdCheck.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/CameraMarkers.h"
#include "Game/Input/Cursor.h"
#include "Game/Input/GUICamera.h"
#include "Game/Input/HUDAnalogPad.h"
#include "Game/Input/HUDPad_scale.h"
#include "Game/Input/GamepadDependentWidgets.h"
#include "Game/Input/GoalCamera.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/HeavyCamera.h"
#include "Game/Input/HudAnalogPadRelative_Scroll.h"
#include "Game/Input/ICameraBehaviour.h"
#include "Game/Input/InputController.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PanCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Game/Input/ScreenFitting.h"
#include "Game/Input/ScreenInfo.h"

void RegisterGameInputLibrary()
{
    Game::InputController::StaticClass();
    Game::ScreenInfo::StaticClass();
    Game::GUICamera::StaticClass();
    Game::ScaleToScreenAspect::StaticClass();
    Game::ScaleToScreenWidth::StaticClass();
    Game::ScaleToTargetScale::StaticClass();
    Game::FillScreen::StaticClass();
    Game::KeepScale::StaticClass();
    Game::ChangeScale::StaticClass();
    Game::ParentToMainCamera::StaticClass();
    Game::ClippingCamera::StaticClass();
    Game::CoinShopClipping::StaticClass();
    Game::CameraBlur::StaticClass();
    Game::HudAnalogPadRelative::StaticClass();
    Game::HudAnalogPadRelative_Scroll::StaticClass();
    Game::HUDAnalogPad::StaticClass();
    Game::HUDPad_scale::StaticClass();
    Game::Cursor::StaticClass();
    Game::GamepadDependendSelector::StaticClass();
    Game::EnableChildrenIfGamepadUse::StaticClass();
    Game::DisplayGamepadButton::StaticClass();
    Game::CameraAdCheck::StaticClass();
    Game::CameraAdCheckGeneric::StaticClass();
    Game::CameraAdCheckNormalCam::StaticClass();
    Game::CameraAdCheckClippingCamera::StaticClass();
    Game::CameraController::StaticClass();
    Game::ICameraBehaviour::StaticClass();
    Game::NormalCamera::StaticClass();
    Game::WaypointCamera::StaticClass();
    Game::GoalCamera::StaticClass();
    Game::RefereeCamera::StaticClass();
    Game::HeavyCamera::StaticClass();
    Game::IntroCamera::StaticClass();
    Game::PanCamera::StaticClass();
}
