#include "CameraSceneTestSupport.h"
#include <cstdio>
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Input/CameraController.h"
#include "Game/Input/GoalCamera.h"
#include "Game/Input/HeavyCamera.h"
#include "Game/Input/IntroCamera.h"
#include "Game/Input/NormalCamera.h"
#include "Game/Input/PanCamera.h"
#include "Game/Input/RefereeCamera.h"
#include "Game/Input/ScreenInfo.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace inputtest
{
bool CameraSceneTest::s_BuiltMessageHandlers = false;

void IndicatorDouble::Enable(const OrvexEngine::Vector3& position)
{
    char text[64];
    std::snprintf(text, sizeof(text), "Enable %g %g", position.x, position.y);
    calls.push_back(text);
}

void CameraSceneTest::SetUpTestSuite()
{
    // The camera's view follows its transform through the transform-changed message.
    s_BuiltMessageHandlers = GetMessageHandlers() == nullptr;
    if (s_BuiltMessageHandlers)
    {
        CreateMessageHandlers();
        Camera::InitializeClass();
        BuildMessageHandlerTable();
    }
}

void CameraSceneTest::TearDownTestSuite()
{
    if (s_BuiltMessageHandlers)
        DestroyMessageHandlers();
    s_BuiltMessageHandlers = false;
}

void CameraSceneTest::SetUp()
{
    PadSceneTest::SetUp();
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 2, "Ball");
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 3, "Goal");
    Game::NormalCamera::camZoomBeforeLevelEnded = -1.0f;
    Game::LevelControllerLink::current = &level;
    Game::LevelCameraTargetsLink::current = &targets;
    Game::EnemyOutIndicatorLink::current = &indicator;
    Game::HudPanelLink::current = &hud;
    level.state = Game::LevelState::IDLE;
    const struct
    {
        const char* name;
        float x, y;
    } borders[] = {{"LeftLevelBorder", 0.0f, 10.0f},
                   {"RightLevelBorder", 30.0f, 10.0f},
                   {"TopLevelBorder", 15.0f, 20.0f},
                   {"BottomLevelBorder", 15.0f, 0.0f}};
    for (const auto& border : borders)
        New(border.name)->get_transform()->set_position(OrvexEngine::Vector3(border.x, border.y, 0.0f));
    Ref<OrvexEngine::GameObject> ballObject = New("Ball");
    ballObject->set_tag(ScriptString("Ball"));
    ball = ballObject->get_transform();
    ball->set_position(OrvexEngine::Vector3(15.0f, 2.0f, 0.0f));
    Ref<OrvexEngine::GameObject> goalObject = New("Goal");
    goalObject->set_tag(ScriptString("Goal"));
    goal = goalObject->get_transform();
    goal->set_position(OrvexEngine::Vector3(25.0f, 1.0f, 0.0f));
}

void CameraSceneTest::TearDown()
{
    ball = nullptr;
    goal = nullptr;
    targets.enemies.clear();
    Game::LevelCameraTargetsLink::current = nullptr;
    Game::EnemyOutIndicatorLink::current = nullptr;
    Game::HudPanelLink::current = nullptr;
    PadSceneTest::TearDown();
    Game::NormalCamera::instance = nullptr;
    Game::NormalCamera::camZoomBeforeLevelEnded = -1.0f;
    Game::CameraController::instance = nullptr;
    Game::LevelControllerLink::current = nullptr;
}

ScriptingObject* CameraSceneTest::LoadOnCamera(ScriptingClass* klass, bool enabled)
{
    Orvex::GameObject* holder =
        static_cast<Orvex::GameObject*>(Object::IDToPointer(mainCamera->get_gameObject()->GetInstanceID()));
    MonoBehaviour& component = LoadScript(*holder, klass, enabled);
    return reinterpret_cast<ScriptingObject*>(component.GetInstance());
}

Ref<Game::CameraController> CameraSceneTest::BuildCameraRig()
{
    OnCamera<Game::NormalCamera>(false);
    OnCamera<Game::GoalCamera>(false);
    OnCamera<Game::RefereeCamera>(false);
    OnCamera<Game::HeavyCamera>(false);
    OnCamera<Game::IntroCamera>(false);
    OnCamera<Game::PanCamera>(false);
    return OnCamera<Game::CameraController>(true);
}

Ref<OrvexEngine::MonoBehaviour> CameraSceneTest::Opponent(float x, float y)
{
    Ref<OrvexEngine::GameObject> object = New("Opponent");
    object->get_transform()->set_position(OrvexEngine::Vector3(x, y, 0.0f));
    return object->AddComponent<Game::ScreenInfo>();
}

void CameraSceneTest::Run(double seconds, double step)
{
    for (double t = 0.0; t < seconds - 1e-9; t += step)
        Frame(step);
}

OrvexEngine::Vector3 CameraSceneTest::CameraPosition() const { return mainCamera->get_transform()->get_position(); }
float CameraSceneTest::Fov() const { return mainCamera->get_fieldOfView(); }

void CameraSceneTest::SetCameraPosition(float x, float y)
{
    mainCamera->get_transform()->set_position(OrvexEngine::Vector3(x, y, -10.0f));
}
} // namespace inputtest
