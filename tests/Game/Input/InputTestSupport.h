#pragma once
// The game input over the flow's fixture: an input manager with the input kit's stick axes,
// the shell's touch input on a 640 x 960 screen, scripted game controllers, recording doubles
// of the level's aim and the menus, and a probe that reads the input layer
// in each frame's Update after the input controller ran.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "tests/Game/Flow/GameFlowTestSupport.h"
#include "Game/Input/InputNeighbours.h"
#include "Platform/Host/GameControllerSource.h"
#include "Platform/Host/HostTouch.h"

class InputManager;
class HostView;

namespace Game
{
class InputController;
}

namespace inputtest
{
class ScriptedControllers : public GameControllerSource
{
public:
    const std::vector<HostGameControllerRef>& GetControllers() override { return controllers; }
    std::vector<HostGameControllerRef> controllers;
};

class AimDouble : public Game::LevelAimLink
{
public:
    OrvexEngine::Vector2 BallPosition() const override { return ball; }
    void UpdateShootIndicatorPosition() override { ++indicatorUpdates; }
    void ResetBall() override { ++ballResets; }
    void ShootByAnalogPad() override { ++padShots; }
    void PlayBallFX() override { calls.push_back("BallFX"); }
    void DragOnCurrentPlayer() override { calls.push_back("DragOnPlayer"); }
    OrvexEngine::Vector2 ball;
    std::vector<std::string> calls;
    int indicatorUpdates = 0;
    int ballResets = 0;
    int padShots = 0;
};

class MenuControlsDouble : public Game::MenuControlsLink
{
public:
    bool get_buttonsAllowed() const override { return buttonsAllowed; }
    bool HasCurrentMenuController() const override { return menuCurrent; }
    void ShowGamepadInfoPopup() override { ++gamepadPopups; }
    bool buttonsAllowed = true;
    bool menuCurrent = false;
    int gamepadPopups = 0;
};

class InputTest : public flowtest::GameFlowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The input controller on a game object of its own, awake.
    Game::InputController& AddInputController(const char* name = "InputController");
    // One frame: the shell's input step, then the player loop; the probe runs in Update.
    void Frame(double seconds = 0.02);
    // A finger at screen pixels (x, y from the bottom).
    HostTouchRef Down(float x, float y);
    void Move(const HostTouchRef& touch, float x, float y);
    void Up(const HostTouchRef& touch);
    void MouseButton(int button, bool pressed);
    void MousePosition(float x, float y);
    void Key(int code, bool pressed);
    // The first scripted controller, made on first use.
    HostGameController& Pad(const std::string& vendor = "Acme Pad");
    void Stick(float leftX, float leftY = 0.0f, float rightX = 0.0f, float rightY = 0.0f);

    // Screen pixels high; set before SetUp.
    int screenHeight = 960;
    // Runs in every frame's Update, after the input controller's.
    std::function<void()> probe;

    InputManager* input = nullptr;
    ScriptedControllers controllers;
    AimDouble aim;
    MenuControlsDouble menuControls;

private:
    bool m_OwnsInput = false;
    std::shared_ptr<HostView> m_View;
    std::vector<HostTouchRef> m_Tracked;
    double m_TouchTime = 1.0;
};
} // namespace inputtest
