#pragma once
// The game's one input layer: touches and the mouse as one list of contacts, keyboard and
// gamepad as menu and game controls, the aiming position during a drag, and the choice
// between touch and gamepad play. Most of it is class-wide; the touch operations read the
// one live component.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AnimationCurve;
class Camera;
}

namespace Game
{
enum class ControlState : int32_t
{
    PAD_ONSCREEN = 0,
    DIRECT = 1,
    MOUSE_RELATIVE = 2,
};

class InputController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InputController)
public:
    // ---- mode flags and switches ----
    static ControlState get_currentControlState();
    static void set_currentControlState(ControlState state);
    static bool CompareControlState(ControlState state);
    static bool get_useAnalogPad();
    static bool get_useGamepad();
    static void set_useGamepad(bool use);
    static bool get_useGamepadAllowed();
    static bool get_gamepadBlocked();
    static void set_gamepadBlocked(bool blocked);
    static bool get_gamepadConnected();
    static void set_gamepadConnected(bool connected);
    static void SetUseAnalogPad(bool use);
    static void SetUseGamepad(bool use);
    static void CheckDisablePads();
    static void CheckForControlChangeWindows();
    static void UpdateGamepadSensitivity();

    // ---- touches: index 0 is the first finger or the mouse ----
    static bool TouchDown(int32_t i);
    static bool Touching(int32_t i);
    static bool TouchUp(int32_t i);
    static bool TouchAny(int32_t i);
    static OrvexEngine::Vector3 TouchPosition(int32_t i);
    static OrvexEngine::Vector3 TouchPrevPosition(int32_t i);
    static int32_t GetTouchCount();
    static int32_t get_touchCount();
    static OrvexEngine::Vector3 get_mouseDeltaPosition();
    static bool TouchOverlapsWithGuiButton(int32_t i);
    static bool get_mouseOverlapsWithGuiButton();
    static bool get_mouseOverlapsWithButton();
    static bool TouchingButton();

    // ---- aiming ----
    static void UpdateGamePadPosition();
    static void ResetGamePadPosition();
    static OrvexEngine::Vector3 get_IngamePadPosition();

    // ---- menu and game controls (false while the menus' buttons are not allowed) ----
    static bool get_ControlLeftIsPressed();
    static bool get_ControlRightIsPressed();
    static bool get_ControlUpIsPressed();
    static bool get_ControlDownIsPressed();
    static bool get_ControlLeftWasReleased();
    static bool get_ControlRightWasReleased();
    static bool get_ControlUpWasReleased();
    static bool get_ControlDownWasReleased();
    static bool get_ControlEnterDown();
    static bool get_ControlEnterUp();
    static bool get_ControlBack();
    static bool get_GamepadPauseButton();
    static bool get_MenuHighscoreButton();
    static bool get_GamepadYButton();
    static bool get_GamepadShootButton();
    static bool get_GamepadBallResetButton();
    static bool get_GamepadZoomButton();

    // ---- stick and scroll ----
    static bool get_AnalogLeft();
    static bool get_AnalogRight();
    static bool get_AnalogUp();
    static bool get_AnalogDown();
    static float get_LeftStick();
    static float get_RightStick();
    static float GetScrollAxisX();
    static float GetScrollAxisY();
    static OrvexEngine::Vector2 get_scrollAxis();

    // ---- engine callbacks ----
    void Awake();
    void Start();
    void Update();
    void LateUpdate();
    void OnLevelWasLoaded(int32_t level);
    ScriptCoroutine CheckForControllers();

    // Back to a fresh run: every class-wide field at its first value.
    static void ResetStatics();

    static Ref<InputController> instance;
    static ControlState _currentControlState;
    static bool mUseGamepad;
    static bool prevUseGamePad;
    static bool gamepadConnected;
    static bool gamepadBlocked;
    static bool useAnalogPad;
    static bool analogLeftPressed, analogRightPressed, analogUpPressed, analogDownPressed;
    static bool AnalogLeftWasReleased, AnalogRightWasReleased, AnalogUpWasReleased, AnalogDownWasReleased;
    static float controllerAnalogPressThreshold;
    static float maxAnalogPositionDistance;
    static OrvexEngine::Vector2 gamePadPosition;
    static OrvexEngine::Vector2 relativeControlPosition;
    static float gamepadSensitivity;
    static int32_t prevTouchCount;

    int32_t guiButtonsLayerMasks = 0;
    // Response of gamepad aiming over the stick's magnitude; a scene without it aims linearly.
    Ref<OrvexEngine::AnimationCurve> gamepadSmoothCurve;
    float distanceFactor = 5.0f;
    Ref<OrvexEngine::Camera> guiCamera;
    OrvexEngine::Vector3 prevTouchPosition0;
    OrvexEngine::Vector3 prevTouchPosition1;
    OrvexEngine::Vector3 prevMousePosition;

private:
    static InputController& Live();
    static bool GamepadActivityCheck();
    static void StickDirectionEdges();
    static void StickActivityInLevel();
    static void SleepPolicy();
    static float GamepadSmoothCurve(float magnitude);
    bool OverlapsWithGuiButton(const OrvexEngine::Vector3& screenPosition);
    void FindGuiCamera();
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::ControlState)
