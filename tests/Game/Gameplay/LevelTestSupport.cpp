#include "LevelTestSupport.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Level/CupTimes.h"
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/ExtraTimeController.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Goal.h"
#include "Game/Gameplay/PlayerAnimation.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/PlayerHandleCollisions.h"
#include "Game/Gameplay/PlayerTouchArea.h"
#include "Game/Input/HudAnalogPadRelative.h"
#include "Game/Input/InputController.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace leveltest
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int32_t kBallLayer = 8;
constexpr int32_t kBodyLayer = 9;
// "Player" is one of the engine's own tags.
const char* const kTags[] = {"Ball",  "PlayerHolder", "ShootIndicator", "Stone",         "Keeper",
                             "Enemy", "Platform",     "MovingPlatform", "DestroyablePlatform"};
} // namespace

void Parent(const Ref<GameObject>& child, const Ref<GameObject>& parent)
{
    child->get_transform()->set_parent(parent->get_transform());
    child->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
}

void LevelTest::SetUpTestSuite()
{
    Object::InitializeAllClasses();
    CreateMessageHandlers();
    Object::CallInitializeClassCallbacks();
    Object::CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
}

void LevelTest::SetUp()
{
    inputtest::PadSceneTest::SetUp();
    int32_t tag = TagManager::kFirstUserTag + 2;
    for (const char* name : kTags)
        GetTagManager().RegisterTag(tag++, name);
    // The footballers' bodies never push the ball; their triggers take it.
    OrvexEngine::Physics2D::IgnoreLayerCollision(kBallLayer, kBodyLayer, true);
    Game::LevelHudLink::current = &hud;
    Game::EffectsLink::current = &effects;
    Game::IngameMenuLink::current = &ingameMenu;
    Game::GameServicesLink::current = &scores;
}

void LevelTest::TearDown()
{
    if (ball)
        ball->ballSprites = nullptr;
    probe = nullptr;
    ball = nullptr;
    level = nullptr;
    clock = nullptr;
    ballObject = nullptr;
    ground = nullptr;
    celebration.clear();
    inputtest::PadSceneTest::TearDown();
    Game::LevelController::instance = nullptr;
    Game::BallBase::ballInstance = nullptr;
    Game::ExtraTimeController::instance = nullptr;
    Game::HudAnalogPadRelative::instance = nullptr;
    Game::PlayerController::OnDeath.Clear();
    Game::InterstitialLink::OnInterstitialArrived.Clear();
    Game::InterstitialLink::OnInterstitialFailedToLoad.Clear();
    Game::InterstitialLink::OnInterstitialsOver.Clear();
    Game::LevelHudLink::current = nullptr;
    Game::EffectsLink::current = nullptr;
    Game::IngameMenuLink::current = nullptr;
    Game::InterstitialLink::current = nullptr;
    Game::OpponentsLink::current = nullptr;
    Game::LevelPlayLink::current = nullptr;
    Game::CupTimeScript::LevelTimesList.clear();
    for (int32_t id : m_BallSprites)
        if (Object* sprite = Object::IDToPointer(id))
            DestroySingleObject(sprite);
    m_BallSprites.clear();
}

void LevelTest::GiveBallSprites()
{
    for (int32_t i = 0; i < 5; ++i)
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_BallSprites.push_back(made->GetInstanceID());
        ball->ballSprites.Set(i, OrvexEngine::CastObject<OrvexEngine::Sprite>(WrapperOf(made)));
    }
}

int32_t LevelTest::ShownBallSprite() const
{
    Ref<OrvexEngine::Sprite> shown = ball->ballSpriteRenderer->get_sprite();
    for (int32_t i = 0; i < ball->ballSprites.Length(); ++i)
        if (ball->ballSprites.Get(i) == shown)
            return i;
    return -1;
}

void LevelTest::BuildLevel(int32_t maxPlayTime)
{
    game = &StartController();
    game->set_currentChapter(1);
    game->set_currentLevel(1);
    Game::CupTimeScript::LevelTimesList.push_back(Game::CupTimes{1, 1, 10, 20, 30, maxPlayTime});

    New("LeftLevelBorder");
    New("RightLevelBorder");
    New("TopLevelBorder");
    ground = New("BottomLevelBorder");
    ground->get_transform()->set_position(Vector3(8.89f, -0.5f, 0.0f));
    ground->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(60.0f, 1.0f));
    for (const char* name : {"PanelHUDScore", "Radial Bar", "Radial Bar Keeper", "VSPopup", "NGUICamera"})
        New(name);
    New("ShootIndicator")->set_tag("ShootIndicator");
    New("ConfettiFX");

    AddInputController();
    clock = New("LevelInformation")->AddComponent<Game::LevelInformation>();
    level = New("LevelController")->AddComponent<Game::LevelController>();

    ballObject = New("Ball");
    ballObject->set_tag("Ball");
    ballObject->set_layer(kBallLayer);
    ballObject->get_transform()->set_position(Vector3(-5.0f, 5.0f, 0.0f));
    Ref<GameObject> sprite = New("BallSprite");
    Parent(sprite, ballObject);
    sprite->AddComponent<OrvexEngine::SpriteRenderer>();
    // Its look by power-up and the spiked state, off until a spike.
    {
        using namespace controllertest;
        ControllerRows looks;
        looks.parameters = {{"ballType", kIntType}, {"isSpiked", kTriggerType}};
        StateMachineRow machine;
        StateRow normal("Ball@Default");
        normal.loop = true;
        TransitionRow toSpiked;
        toSpiked.destination = 1;
        toSpiked.conditions = {{kConditionIf, "isSpiked"}};
        normal.transitions = {toSpiked};
        StateRow spiked("Ball@Spiked");
        spiked.loop = true;
        machine.states = {normal, spiked};
        looks.machines = {machine};
        looks.layers = {LayerRow{}};
        animators.Attach(sprite, looks)->set_enabled(false);
    }
    Ref<GameObject> fire = New("BallFire");
    Parent(fire, ballObject);
    Parent(New("BallFire1"), fire);
    Parent(New("BallFire2"), fire);
    Ref<GameObject> trail = New("Trail");
    Parent(trail, ballObject);
    Parent(New("Particle System"), trail);
    ballObject->AddComponent<OrvexEngine::Rigidbody2D>();
    ballObject->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.3f);
    ball = ballObject->AddComponent<Game::NormalBall>();
    ball->ballSprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(5);
    ball->groundLayers = 1;
    ball->shootPowerCurve = OrvexEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

Game::PlayerController& LevelTest::AddFootballer(float x, float y)
{
    Ref<GameObject> holder = New("PlayerHolder");
    holder->set_tag("PlayerHolder");
    holder->set_layer(kBodyLayer);
    holder->get_transform()->set_position(Vector3(x, y, 0.0f));
    Ref<GameObject> player = New("Player");
    player->set_tag("Player");
    Parent(player, holder);
    Ref<GameObject> animation = New("Animation");
    Parent(animation, player);
    Ref<GameObject> touch = New("TouchArea");
    Parent(touch, player);
    Ref<GameObject> fx = New("HitImpactFX");
    Parent(fx, player);
    fx->SetActive(false);

    Ref<OrvexEngine::Rigidbody2D> body = holder->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_isKinematic(true);
    holder->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.6f, 1.0f));
    Ref<OrvexEngine::CircleCollider2D> reach = player->AddComponent<OrvexEngine::CircleCollider2D>();
    reach->set_isTrigger(true);
    reach->set_radius(0.5f);
    Ref<OrvexEngine::BoxCollider2D> area = touch->AddComponent<OrvexEngine::BoxCollider2D>();
    area->set_isTrigger(true);
    area->set_size(Vector2(1.0f, 1.5f));
    Ref<Game::PlayerController> controller = player->AddComponent<Game::PlayerController>();
    controller->ballKeepPositionOffset = Vector3(-0.6f, -0.2f, 0.0f);
    animation->AddComponent<Game::PlayerAnimation>();
    touch->AddComponent<Game::PlayerTouchArea>();
    holder->AddComponent<Game::PlayerHandleCollisions>();
    return *controller;
}

Game::Goal& LevelTest::AddGoal(float x, float y)
{
    Ref<GameObject> net = New("Goal");
    net->get_transform()->set_position(Vector3(x, y, 0.0f));
    Ref<OrvexEngine::BoxCollider2D> trigger = net->AddComponent<OrvexEngine::BoxCollider2D>();
    trigger->set_isTrigger(true);
    trigger->set_size(Vector2(1.0f, 3.0f));
    // The net's wobble: one looping state, off until a fast ball scores.
    controllertest::ControllerRows wobble;
    controllertest::StateMachineRow machine;
    controllertest::StateRow state("Wobble");
    state.loop = true;
    machine.states = {state};
    wobble.machines = {machine};
    wobble.layers = {controllertest::LayerRow{}};
    animators.Attach(net, wobble)->set_enabled(false);
    Ref<Game::Goal> goal = net->AddComponent<Game::Goal>();
    goal->objectsToActivate = ScriptArray<Ref<GameObject>>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        Ref<GameObject> shown = New(("Celebration" + std::to_string(i)).c_str());
        shown->SetActive(false);
        goal->objectsToActivate.Set(i, shown);
        celebration.push_back(shown);
    }
    return *goal;
}

void LevelTest::StartLevel(Game::LevelState state)
{
    Frame(1.0 / 60.0);
    Game::LevelController::SetState(state);
}

void LevelTest::GiveBall(Game::PlayerController& player) { player.TakeBall(ballObject); }

void LevelTest::RunFor(double seconds, double frameTime)
{
    const int frames = int(seconds / frameTime + 0.5);
    for (int i = 0; i < frames; ++i)
        Frame(frameTime);
}

Vector2 LevelTest::WorldToScreen(float x, float y) const
{
    return Vector2(mainCamera->WorldToScreenPoint(Vector3(x, y, 0.0f)));
}

Ref<OrvexEngine::Rigidbody2D> LevelTest::BallBody() const { return ballObject->GetComponent<OrvexEngine::Rigidbody2D>(); }
} // namespace leveltest
