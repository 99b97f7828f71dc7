#include "Game/Input/InputController.h"
#include <cmath>
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/DebugQRT.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputNeighbours.h"
#include "Kits/InputKit/InputDeviceManager.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Input;
using OrvexEngine::KeyCode;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
constexpr int kNeverSleep = -1;
constexpr int kSystemSetting = -2;
constexpr float kScrollKeyStep = 0.2f;
constexpr float kScrollStickFactor = 0.5f;
constexpr float kStickStep = 1.2f;
constexpr float kRimMagnitude = 0.975f;
constexpr float kRimBoost = 3.0f;
constexpr float kStepDivisor = 128.0f;
constexpr float kDistanceShare = 0.75f;

const InputDevice& Device()
{
    return InputDeviceManager::ActiveDevice();
}

bool Key(KeyCode key)
{
    return Input::GetKey(key);
}
bool KeyDown(KeyCode key)
{
    return Input::GetKeyDown(key);
}
bool KeyUp(KeyCode key)
{
    return Input::GetKeyUp(key);
}

bool ButtonsAllowed()
{
    return MenuControlsLink::current == nullptr || MenuControlsLink::current->get_buttonsAllowed();
}

bool InLevel()
{
    return LevelControllerLink::current != nullptr;
}

LevelState CurrentLevelState()
{
    return LevelControllerLink::current->get_currentState();
}

bool TouchExists(int32_t i)
{
    return i >= 0 && i < Input::get_touchCount();
}

void LogTouchError(const char* where, const ArgumentException& error)
{
    DebugQRT::Log(ScriptValue(ScriptString(std::string(where) + " " + std::string(error.get_Message().View()))));
}

Vector3 MousePosition()
{
    return Input::get_mousePosition();
}

Vector2 BallPosition()
{
    return LevelAimLink::current != nullptr ? LevelAimLink::current->BallPosition() : Vector2();
}

void UpdateShootIndicator()
{
    if (LevelAimLink::current != nullptr)
        LevelAimLink::current->UpdateShootIndicatorPosition();
}

Vector2 ScreenToLevel(const Vector3& screen)
{
    return SoccerUtilities::ScreenToWorldPoint2D(OrvexEngine::Camera::get_main(), screen);
}
} // namespace

Ref<InputController> InputController::instance;
ControlState InputController::_currentControlState = ControlState::PAD_ONSCREEN;
bool InputController::mUseGamepad = false;
bool InputController::prevUseGamePad = false;
bool InputController::gamepadConnected = false;
bool InputController::gamepadBlocked = false;
bool InputController::useAnalogPad = false;
bool InputController::analogLeftPressed = false;
bool InputController::analogRightPressed = false;
bool InputController::analogUpPressed = false;
bool InputController::analogDownPressed = false;
bool InputController::AnalogLeftWasReleased = false;
bool InputController::AnalogRightWasReleased = false;
bool InputController::AnalogUpWasReleased = false;
bool InputController::AnalogDownWasReleased = false;
float InputController::controllerAnalogPressThreshold = 0.5f;
float InputController::maxAnalogPositionDistance = 7.5f;
Vector2 InputController::gamePadPosition;
Vector2 InputController::relativeControlPosition;
float InputController::gamepadSensitivity = 1.0f;
int32_t InputController::prevTouchCount = 0;

void InputController::ResetStatics()
{
    instance = nullptr;
    _currentControlState = ControlState::PAD_ONSCREEN;
    mUseGamepad = prevUseGamePad = gamepadConnected = gamepadBlocked = useAnalogPad = false;
    analogLeftPressed = analogRightPressed = analogUpPressed = analogDownPressed = false;
    AnalogLeftWasReleased = AnalogRightWasReleased = AnalogUpWasReleased = AnalogDownWasReleased = false;
    controllerAnalogPressThreshold = 0.5f;
    maxAnalogPositionDistance = 7.5f;
    gamePadPosition = Vector2();
    relativeControlPosition = Vector2();
    gamepadSensitivity = 1.0f;
    prevTouchCount = 0;
}

InputController& InputController::Live()
{
    if (!instance)
        throw NullReferenceException("Object reference not set to an instance of an object");
    return *instance;
}

// ---- mode flags and switches ----

ControlState InputController::get_currentControlState() { return _currentControlState; }
void InputController::set_currentControlState(ControlState state) { _currentControlState = state; }
bool InputController::CompareControlState(ControlState state) { return _currentControlState == state; }
bool InputController::get_useAnalogPad() { return useAnalogPad; }
bool InputController::get_useGamepad() { return GameController::isAndroidTvBuild || mUseGamepad; }
void InputController::set_useGamepad(bool use) { mUseGamepad = use; }
bool InputController::get_useGamepadAllowed() { return !gamepadBlocked && get_useGamepad(); }
bool InputController::get_gamepadBlocked() { return gamepadBlocked; }
void InputController::set_gamepadBlocked(bool blocked) { gamepadBlocked = blocked; }
bool InputController::get_gamepadConnected() { return gamepadConnected; }
void InputController::set_gamepadConnected(bool connected) { gamepadConnected = connected; }
void InputController::UpdateGamepadSensitivity() {}

void InputController::SetUseAnalogPad(bool use)
{
    if (!InLevel() || CurrentLevelState() == LevelState::GOAL)
        return;
    // A level may be built without the pad; the mode flags change all the same.
    if (Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::FindInstance())
        pad->get_gameObject()->SetActive(use);
    useAnalogPad = use;
    if (_currentControlState != ControlState::MOUSE_RELATIVE)
        mUseGamepad = !use;
}

void InputController::SetUseGamepad(bool use)
{
    SetUseAnalogPad(!use);
    mUseGamepad = use;
    gamepadConnected = use;
    if (!use || !GameController::instance || GameController::instance->get_AnalyticsUsedGamePad())
        return;
    GameController::instance->set_AnalyticsUsedGamePad(true);
    if (GameServicesLink::current != nullptr)
        GameServicesLink::current->LogEvent("GAMEPAD_USED", {}, "");
}

void InputController::CheckDisablePads()
{
    if (gamepadConnected || _currentControlState == ControlState::DIRECT ||
        _currentControlState == ControlState::MOUSE_RELATIVE)
        SetUseAnalogPad(false);
}

void InputController::CheckForControlChangeWindows()
{
    if (Input::GetMouseButtonDown(0) && Input::get_touchCount() > 0)
    {
        if (_currentControlState != ControlState::PAD_ONSCREEN)
        {
            DebugQRT::Log(ScriptValue(ScriptString("Setting Control State to Pad")));
            _currentControlState = ControlState::PAD_ONSCREEN;
            SetUseAnalogPad(true);
        }
    }
    else if (Input::GetMouseButtonDown(0))
    {
        if (_currentControlState != ControlState::MOUSE_RELATIVE)
        {
            DebugQRT::Log(ScriptValue(ScriptString("Setting Control State to Mouse")));
            _currentControlState = ControlState::MOUSE_RELATIVE;
            SetUseAnalogPad(false);
        }
    }
}

// ---- touches ----

bool InputController::TouchDown(int32_t i)
{
    Live();
    try
    {
        if (TouchExists(i) && Input::GetTouch(i).get_phase() == OrvexEngine::TouchPhase::Began)
            return true;
    }
    catch (const ArgumentException& error)
    {
        LogTouchError("OutOfRangeExceptionOccured", error);
    }
    return i == 0 && Input::GetMouseButtonDown(0);
}

bool InputController::Touching(int32_t i)
{
    Live();
    if (TouchDown(i))
        return false;
    if (GetTouchCount() < prevTouchCount)
        return false;
    try
    {
        if (TouchExists(i))
        {
            const OrvexEngine::TouchPhase phase = Input::GetTouch(i).get_phase();
            if (phase == OrvexEngine::TouchPhase::Stationary || phase == OrvexEngine::TouchPhase::Moved)
                return true;
        }
    }
    catch (const ArgumentException& error)
    {
        LogTouchError("OutOfRangeExceptionOccured0", error);
    }
    return i == 0 && Input::GetMouseButton(0);
}

bool InputController::TouchUp(int32_t i)
{
    Live();
    try
    {
        if (TouchExists(i))
        {
            const OrvexEngine::TouchPhase phase = Input::GetTouch(i).get_phase();
            if (phase == OrvexEngine::TouchPhase::Ended || phase == OrvexEngine::TouchPhase::Canceled)
                return true;
        }
    }
    catch (const ArgumentException& error)
    {
        LogTouchError("OutOfRangeExceptionOccured1", error);
    }
    return i == 0 && Input::GetMouseButtonUp(0);
}

bool InputController::TouchAny(int32_t i)
{
    return TouchDown(i) || Touching(i) || TouchUp(i);
}

Vector3 InputController::TouchPosition(int32_t i)
{
    Live();
    try
    {
        if (TouchExists(i))
            return Vector3(Input::GetTouch(i).get_position());
    }
    catch (const ArgumentException& error)
    {
        LogTouchError("OutOfRangeExceptionOccured2", error);
    }
    return MousePosition();
}

Vector3 InputController::TouchPrevPosition(int32_t i)
{
    InputController& self = Live();
    if (i == 0 || i == 1)
    {
        // A new contact has no previous position.
        if (TouchDown(i))
            return TouchPosition(i);
        return i == 0 ? self.prevTouchPosition0 : self.prevTouchPosition1;
    }
    DebugQRT::LogError(ScriptValue(ScriptString("You are trying to access the previous position of a non saved touch "
                                                "state. This is not possible. Returning Vector3.zero now")));
    return Vector3();
}

int32_t InputController::GetTouchCount()
{
    const bool mouse = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    return Input::get_touchCount() + (mouse ? 1 : 0);
}

int32_t InputController::get_touchCount() { return GetTouchCount(); }

Vector3 InputController::get_mouseDeltaPosition()
{
    const Vector2 now = ScreenToLevel(MousePosition());
    const Vector2 before = ScreenToLevel(Live().prevMousePosition);
    return Vector3(now.x - before.x, now.y - before.y, 0.0f);
}

bool InputController::TouchOverlapsWithGuiButton(int32_t i)
{
    return Live().OverlapsWithGuiButton(TouchPosition(i));
}

bool InputController::get_mouseOverlapsWithGuiButton()
{
    DebugQRT::Log(ScriptValue(ScriptString("MouseOverlap")));
    return Live().OverlapsWithGuiButton(MousePosition());
}

bool InputController::get_mouseOverlapsWithButton()
{
    const Vector2 at = ScreenToLevel(MousePosition());
    return OrvexEngine::RaycastHit2D::op_Implicit(OrvexEngine::Physics2D::Raycast(at, Vector2()));
}

bool InputController::TouchingButton()
{
    const Vector2 at = ScreenToLevel(TouchPosition(0));
    Ref<OrvexEngine::Collider2D> collider = OrvexEngine::Physics2D::OverlapPoint(at);
    return collider && collider->CompareTag(ScriptString("Button"));
}

void InputController::FindGuiCamera()
{
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString("GUI Camera"));
    if (holder)
        guiCamera = holder->GetComponent<OrvexEngine::Camera>();
}

bool InputController::OverlapsWithGuiButton(const Vector3& screenPosition)
{
    if (!guiCamera)
        FindGuiCamera();
    const Ref<OrvexEngine::Camera> mainCamera = OrvexEngine::Camera::get_main();
    const Vector2 world = SoccerUtilities::ScreenToWorldPoint2D(mainCamera, screenPosition);
    const Vector3 viewport = mainCamera->WorldToViewportPoint(Vector3(world.x, world.y, 0.0f));
    // Above the level's viewport lies the GUI's strip.
    if (viewport.y > 1.0f)
        return true;
    const float guiZ = guiCamera->get_transform()->get_position().z;
    const Vector3 gui = guiCamera->ViewportToWorldPoint(Vector3(viewport.x, viewport.y, -guiZ));
    return OrvexEngine::RaycastHit2D::op_Implicit(
        OrvexEngine::Physics2D::Raycast(Vector2(gui.x, gui.y), Vector2(), 1.0f, guiButtonsLayerMasks));
}

// ---- aiming ----

float InputController::GamepadSmoothCurve(float magnitude)
{
    if (instance && instance->gamepadSmoothCurve)
        return instance->gamepadSmoothCurve->Evaluate(magnitude);
    return magnitude < 0.0f ? 0.0f : (magnitude > 1.0f ? 1.0f : magnitude);
}

void InputController::UpdateGamePadPosition()
{
    if (!InLevel() || CurrentLevelState() != LevelState::DRAG)
        return;
    if (get_useGamepad())
    {
        const TwoAxisInputControl& stick = Device().LeftStick;
        const Vector2 s(stick.X(), stick.Y());
        const float m = std::sqrt(s.x * s.x + s.y * s.y);
        const float c = GamepadSmoothCurve(m);
        const float boost = m < kRimMagnitude ? 1.0f : kRimBoost;
        const float scale = kStickStep * c * boost * (1.0f / kStepDivisor) * gamepadSensitivity;
        relativeControlPosition.x += s.x * scale;
        relativeControlPosition.y += s.y * scale;
        float d = std::sqrt(relativeControlPosition.x * relativeControlPosition.x +
                            relativeControlPosition.y * relativeControlPosition.y);
        if (d > 1.0f)
        {
            relativeControlPosition.x /= d;
            relativeControlPosition.y /= d;
            d = 1.0f;
        }
        const float factor = instance ? instance->distanceFactor : 5.0f;
        const float reach = maxAnalogPositionDistance + d * factor * kDistanceShare;
        const Vector2 ball = BallPosition();
        gamePadPosition = Vector2(ball.x + relativeControlPosition.x * reach, ball.y + relativeControlPosition.y * reach);
        UpdateShootIndicator();
        return;
    }
    switch (_currentControlState)
    {
    case ControlState::PAD_ONSCREEN:
    {
        Ref<HudAnalogPadRelative> pad = HudAnalogPadRelative::FindInstance();
        const Vector2 r = pad ? pad->get_relativePosition() : Vector2();
        const Vector2 ball = BallPosition();
        gamePadPosition = Vector2(ball.x - r.x * maxAnalogPositionDistance, ball.y - r.y * maxAnalogPositionDistance);
        UpdateShootIndicator();
        break;
    }
    case ControlState::MOUSE_RELATIVE:
        if (!Input::GetMouseButton(1))
            gamePadPosition = ScreenToLevel(MousePosition());
        UpdateShootIndicator();
        break;
    default:
        UpdateShootIndicator();
        break;
    }
}

void InputController::ResetGamePadPosition()
{
    relativeControlPosition = Vector2();
    gamePadPosition = BallPosition();
}

Vector3 InputController::get_IngamePadPosition() { return Vector3(gamePadPosition.x, gamePadPosition.y, 0.0f); }

// ---- menu and game controls ----

bool InputController::get_ControlLeftIsPressed()
{
    return ButtonsAllowed() && (Device().DPadLeft.IsPressed() || Key(KeyCode::LeftArrow) || get_AnalogLeft());
}
bool InputController::get_ControlRightIsPressed()
{
    return ButtonsAllowed() && (Device().DPadRight.IsPressed() || Key(KeyCode::RightArrow) || get_AnalogRight());
}
bool InputController::get_ControlUpIsPressed()
{
    return ButtonsAllowed() && (Device().DPadUp.IsPressed() || Key(KeyCode::UpArrow) || get_AnalogUp());
}
bool InputController::get_ControlDownIsPressed()
{
    return ButtonsAllowed() && (Device().DPadDown.IsPressed() || Key(KeyCode::DownArrow) || get_AnalogDown());
}
bool InputController::get_ControlLeftWasReleased()
{
    return ButtonsAllowed() && (Device().DPadLeft.WasReleased() || KeyUp(KeyCode::LeftArrow) || AnalogLeftWasReleased);
}
bool InputController::get_ControlRightWasReleased()
{
    return ButtonsAllowed() &&
           (Device().DPadRight.WasReleased() || KeyUp(KeyCode::RightArrow) || AnalogRightWasReleased);
}
bool InputController::get_ControlUpWasReleased()
{
    return ButtonsAllowed() && (Device().DPadUp.WasReleased() || KeyUp(KeyCode::UpArrow) || AnalogUpWasReleased);
}
bool InputController::get_ControlDownWasReleased()
{
    return ButtonsAllowed() && (Device().DPadDown.WasReleased() || KeyUp(KeyCode::DownArrow) || AnalogDownWasReleased);
}
bool InputController::get_ControlEnterDown()
{
    return ButtonsAllowed() && (Device().Action1.WasPressed() || KeyDown(KeyCode::Return) || KeyDown(KeyCode::Space));
}
bool InputController::get_ControlEnterUp()
{
    return ButtonsAllowed() && (Device().Action1.WasReleased() || KeyUp(KeyCode::Return) || KeyUp(KeyCode::Space));
}
bool InputController::get_ControlBack()
{
    return ButtonsAllowed() &&
           (Device().Action2.WasPressed() || KeyDown(KeyCode::Backspace) || KeyDown(KeyCode::Escape));
}
bool InputController::get_GamepadPauseButton()
{
    return ButtonsAllowed() && (Device().Action2.WasPressed() || KeyDown(KeyCode::Escape));
}
bool InputController::get_MenuHighscoreButton() { return ButtonsAllowed() && Device().Action3.WasPressed(); }
bool InputController::get_GamepadYButton() { return ButtonsAllowed() && Device().Action4.WasPressed(); }
bool InputController::get_GamepadShootButton() { return ButtonsAllowed() && Device().Action1.WasPressed(); }
bool InputController::get_GamepadBallResetButton()
{
    return ButtonsAllowed() && (Device().Action1.WasPressed() || KeyDown(KeyCode::Space) || KeyDown(KeyCode::Return));
}
bool InputController::get_GamepadZoomButton() { return ButtonsAllowed() && Device().Action3.WasPressed(); }

// ---- stick and scroll ----

bool InputController::get_AnalogLeft() { return Device().LeftStickX.Value() < -controllerAnalogPressThreshold; }
bool InputController::get_AnalogRight() { return Device().LeftStickX.Value() > controllerAnalogPressThreshold; }
bool InputController::get_AnalogUp() { return Device().LeftStickY.Value() > controllerAnalogPressThreshold; }
bool InputController::get_AnalogDown() { return Device().LeftStickY.Value() < -controllerAnalogPressThreshold; }
float InputController::get_LeftStick() { return Device().LeftStickX.Value(); }
float InputController::get_RightStick() { return Device().RightStickX.Value(); }

float InputController::GetScrollAxisX()
{
    float x = 0.0f;
    if (Key(KeyCode::LeftArrow) || Key(KeyCode::A))
        x -= kScrollKeyStep;
    if (Key(KeyCode::RightArrow) || Key(KeyCode::D))
        x += kScrollKeyStep;
    if (get_useGamepad())
        x += kScrollStickFactor * Device().RightStickX.Value();
    return x;
}

float InputController::GetScrollAxisY()
{
    float y = 0.0f;
    if (Key(KeyCode::DownArrow) || Key(KeyCode::S))
        y -= kScrollKeyStep;
    if (Key(KeyCode::UpArrow) || Key(KeyCode::W))
        y += kScrollKeyStep;
    if (get_useGamepad())
        y += kScrollStickFactor * Device().RightStickY.Value();
    return y;
}

Vector2 InputController::get_scrollAxis() { return Vector2(GetScrollAxisX(), GetScrollAxisY()); }

// ---- frame steps ----

void InputController::StickDirectionEdges()
{
    const float t = controllerAnalogPressThreshold;
    const float x = Device().LeftStickX.Value();
    const float y = Device().LeftStickY.Value();
    struct Direction
    {
        bool press;
        bool release;
        bool& held;
        bool& released;
    };
    Direction directions[] = {
        {x < -t, x > -t, analogLeftPressed, AnalogLeftWasReleased},
        {x > t, x < t, analogRightPressed, AnalogRightWasReleased},
        {y > t, y < t, analogUpPressed, AnalogUpWasReleased},
        {y < -t, y > -t, analogDownPressed, AnalogDownWasReleased},
    };
    for (Direction& direction : directions)
    {
        if (direction.press && !direction.held)
            direction.held = true;
        else if (direction.release && direction.held)
        {
            direction.held = false;
            direction.released = true;
        }
    }
}

void InputController::StickActivityInLevel()
{
    if (!InLevel())
        return;
    const float t = controllerAnalogPressThreshold;
    const float x = Device().LeftStickX.Value();
    const float y = Device().LeftStickY.Value();
    const bool beyond[] = {x <= -t, x >= t, y >= t, y <= -t};
    bool* held[] = {&analogLeftPressed, &analogRightPressed, &analogUpPressed, &analogDownPressed};
    for (int i = 0; i < 4; ++i)
    {
        if (beyond[i])
            SetUseGamepad(true);
        else
            *held[i] = false;
    }
}

bool InputController::GamepadActivityCheck()
{
    if (!Device().AnyControlIsPressed())
        return false;
    SetUseGamepad(true);
    return true;
}

void InputController::SleepPolicy()
{
    if (get_useGamepad() == prevUseGamePad)
        return;
    OrvexEngine::Screen::set_sleepTimeout(get_useGamepad() ? kNeverSleep : kSystemSetting);
    prevUseGamePad = get_useGamepad();
}

void InputController::Awake()
{
    StopAllCoroutines();
    if (instance)
    {
        // A later scene's copy yields to the first.
        OrvexEngine::Object::Destroy(get_gameObject());
        return;
    }
    instance = this;
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    StartCoroutine(CheckForControllers());
}

void InputController::Start()
{
    _currentControlState = ControlState::PAD_ONSCREEN;
    CheckDisablePads();
    OrvexEngine::Screen::set_sleepTimeout(get_useGamepad() ? kNeverSleep : kSystemSetting);
    if (GameController::get_currentGameState() == GameState::INGAME)
        FindGuiCamera();
}

void InputController::Update()
{
    AnalogLeftWasReleased = AnalogRightWasReleased = AnalogUpWasReleased = AnalogDownWasReleased = false;
    StickDirectionEdges();
    StickActivityInLevel();
    if (TouchDown(0))
    {
        // A touch or a click always returns the game to touch play.
        mUseGamepad = false;
        if (_currentControlState != ControlState::MOUSE_RELATIVE)
            SetUseAnalogPad(true);
    }
    if (!get_useGamepad())
        GamepadActivityCheck();
    if (GameController::isAndroidTvBuild)
        SetUseAnalogPad(false);
    SleepPolicy();
}

void InputController::LateUpdate()
{
    prevTouchPosition0 = TouchPosition(0);
    prevTouchPosition1 = TouchPosition(1);
    prevMousePosition = MousePosition();
    prevTouchCount = GetTouchCount();
}

void InputController::OnLevelWasLoaded(int32_t)
{
    CheckDisablePads();
}

ScriptCoroutine InputController::CheckForControllers()
{
    for (;;)
    {
        const ScriptArray<ScriptString> names = Input::GetJoystickNames();
        const bool listed = !names.IsNull() && names.Length() > 0;
        if (!gamepadConnected && listed)
        {
            SetUseAnalogPad(false);
            mUseGamepad = true;
            gamepadConnected = true;
            if (MenuControlsLink::current != nullptr && MenuControlsLink::current->HasCurrentMenuController())
                MenuControlsLink::current->ShowGamepadInfoPopup();
        }
        else if (gamepadConnected && !listed)
        {
            SetUseAnalogPad(true);
            mUseGamepad = false;
            gamepadConnected = false;
        }
        co_yield WaitForSeconds{1.0f};
    }
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_ENUM(Game::ControlState, kGameImageName, "", "ControlState")

using Game::InputController;
ORVEX_SCRIPT_CLASS(InputController, kGameImageName, "", "InputController", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnLevelWasLoaded);
    ORVEX_METHOD(CheckForControllers);
    ORVEX_FIELD(guiButtonsLayerMasks);
    ORVEX_FIELD(gamepadSmoothCurve);
    ORVEX_FIELD(distanceFactor);
}
