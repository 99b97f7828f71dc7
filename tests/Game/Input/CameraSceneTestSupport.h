#pragma once
// The input tests with a level around the main camera: borders from x 0 to 30 and y 0 to 20
// (the camera's bottom limit one below), the ball at (15, 2) and the goal at (25, 1) under
// their tags "Ball" and "Goal", the level in IDLE, and recording doubles of the opponents,
// the off-screen arrow and the HUD panel.
// The camera hears its transform's changes, as the player's start-up arranges.
#include <string>
#include <vector>
#include "PadSceneTestSupport.h"
#include "Game/Input/InputNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Transform.h"

class MonoBehaviour;

namespace Game
{
class CameraController;
class NormalCamera;
}

namespace inputtest
{
class TargetsDouble : public Game::LevelCameraTargetsLink
{
public:
    std::vector<Ref<OrvexEngine::MonoBehaviour>> get_enemies() const override { return enemies; }
    void SetShootAllowed(bool allowed) override { calls.push_back(allowed ? "shoot on" : "shoot off"); }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> enemies;
    std::vector<std::string> calls;
};

class IndicatorDouble : public Game::EnemyOutIndicatorLink
{
public:
    void Enable(const OrvexEngine::Vector3& position) override;
    void Disable() override { calls.push_back("Disable"); }
    std::vector<std::string> calls;
};

class HudPanelDouble : public Game::HudPanelLink
{
public:
    void SetVisible(bool visible, bool coins) override
    {
        calls.push_back(std::string("SetVisible ") + (visible ? "1" : "0") + (coins ? "1" : "0"));
    }
    std::vector<std::string> calls;
};

class CameraSceneTest : public PadSceneTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A script component on the main camera as a scene load makes it: awake, and enabled or not.
    template <class T> Ref<T> OnCamera(bool enabled)
    {
        return Ref<T>(static_cast<T*>(LoadOnCamera(T::StaticClass(), enabled)));
    }
    // The six behaviours in type order, all off, then the controller.
    Ref<Game::CameraController> BuildCameraRig();
    // An opponent (a script component on an object of its own) at a world point.
    Ref<OrvexEngine::MonoBehaviour> Opponent(float x, float y);
    // Frames of the given length until seconds have passed.
    void Run(double seconds, double step = 0.1);

    OrvexEngine::Vector3 CameraPosition() const;
    float Fov() const;
    void SetCameraPosition(float x, float y);

    Ref<OrvexEngine::Transform> ball;
    Ref<OrvexEngine::Transform> goal;
    TargetsDouble targets;
    IndicatorDouble indicator;
    HudPanelDouble hud;

private:
    ScriptingObject* LoadOnCamera(ScriptingClass* klass, bool enabled);
    static bool s_BuiltMessageHandlers;
};
} // namespace inputtest
