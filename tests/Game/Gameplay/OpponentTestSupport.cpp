#include "OpponentTestSupport.h"
#include "Game/Flow/Achievements/AchievementsController.h"
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Game/Gameplay/EnemyAttack.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/Keeper.h"
#include "Game/Gameplay/SceneOpponents.h"
#include "Game/Gameplay/Stone.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Camera.h"

namespace leveltest
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

constexpr int32_t kBallLayer = 8;
constexpr int32_t kEnemyBodyLayer = 11;

// Every parameter the opponents set, and one looping state.
controllertest::ControllerRows FigureRows()
{
    using namespace controllertest;
    ControllerRows rows;
    for (const char* trigger : {"hit", "dead", "falling", "laugh", "attack", "kickBlock", "punchBlock", "jumpBlock",
                                "jump", "jumpLanding", "breakAttack", "idleWave", "celebrate"})
        rows.parameters.push_back({trigger, kTriggerType});
    for (const char* flag : {"landing", "injured", "noBlock", "yellowCard", "redCard", "provokeActive"})
        rows.parameters.push_back({flag, kBoolType});
    rows.parameters.push_back({"provokeState", kIntType});
    rows.parameters.push_back({"moveSpeed", kIntType});
    StateMachineRow machine;
    StateRow idle("Enemy@Idle");
    idle.loop = true;
    machine.states = {idle};
    rows.machines = {machine};
    rows.layers = {LayerRow{}};
    return rows;
}
} // namespace

void OpponentHudDouble::SetPopupTime(const Ref<GameObject>& popup, Game::EnemyType type)
{
    Ref<OrvexEngine::Transform> text = popup->get_transform()->Find("TimeText");
    const int32_t bonus = Game::Enemy::timeBonus[int32_t(type)];
    if (!text)
        return;
    // A copied text box comes without its script here; the popup's own text stands in.
    Ref<CCText> box = text->GetComponent<CCText>();
    if (!box)
        box = text->get_gameObject()->AddComponent<CCText>();
    box->set_Text(ScriptString((bonus < 0 ? "" : "+") + std::to_string(bonus)));
}

void OpponentTest::SetUp()
{
    LevelTest::SetUp();
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 11, "BalancePlatform");
    // The ball hits the figures, not their bodies; a figure never pushes its own body.
    OrvexEngine::Physics2D::IgnoreLayerCollision(kBallLayer, kEnemyBodyLayer, true);
    OrvexEngine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyBodyLayer, true);
    Game::OpponentsLink::current = &Game::SceneOpponents::Shared();
    Game::OpponentHudLink::current = &popups;
    Game::OpponentEffectsLink::current = &opponentEffects;
    Game::OpponentCameraLink::current = &cameras;
    Game::OpponentPlatformsLink::current = &platforms;
    BuildLevel(60);
    AddFlowScript<Game::AchievementsController>("Achievements");
    popupPrefab = New("TimePopup");
    Ref<GameObject> text = New("TimeText");
    Parent(text, popupPrefab);
    popupPrefab->SetActive(false);
    stoneObject = New("Stone");
    stoneObject->set_tag("Stone");
    stoneObject->get_transform()->set_position(Vector3(-8.0f, 8.0f, 0.0f));
    stoneObject->AddComponent<OrvexEngine::Rigidbody2D>()->set_isKinematic(true);
    stoneObject->AddComponent<OrvexEngine::CircleCollider2D>()->set_radius(0.2f);
    stoneObject->AddComponent<Game::Stone>();
}

void OpponentTest::TearDown()
{
    // Popups and knocked-off parts left in the scene are not among the objects made.
    const ScriptArray<Ref<Game::Enemy>> enemies = OrvexEngine::Object::FindObjectsOfType<Game::Enemy>();
    for (int32_t i = 0; i < enemies.Length(); ++i)
    {
        if (enemies.Get(i) && enemies.Get(i)->timePopup)
            made.push_back(enemies.Get(i)->timePopup);
    }
    for (const Ref<GameObject>& object : made)
    {
        if (object)
            OrvexEngine::Object::DestroyImmediate(object);
    }
    made.clear();
    stoneObject = nullptr;
    popupPrefab = nullptr;
    Game::Enemy::OnCreate.Clear();
    Game::Enemy::OnStaticDeath.Clear();
    Game::Keeper::OnKeeperGotShot.Clear();
    Game::Enemy::enemysKilledOneShot = 0;
    Game::LevelController::enemyHeadTransforms = 0;
    Game::OpponentHudLink::current = nullptr;
    Game::OpponentEffectsLink::current = nullptr;
    Game::OpponentCameraLink::current = nullptr;
    Game::OpponentPlatformsLink::current = nullptr;
    LevelTest::TearDown();
}

void OpponentTest::NewLevel()
{
    TearDown();
    popups = OpponentHudDouble();
    opponentEffects = OpponentEffectsDouble();
    cameras = OpponentCameraDouble();
    platforms = OpponentPlatformsDouble();
    hud = HudDouble();
    SetUp();
}

Game::Enemy& OpponentTest::AddOpponentOf(ScriptingClass* kind, float x, int32_t hitPoints, Game::MoveState move)
{
    Ref<GameObject> body = New("EnemyBody");
    body->set_layer(kEnemyBodyLayer);
    // The origin at the feet, as the probes ahead of it expect.
    body->get_transform()->set_position(Vector3(x, 0.1f, 0.0f));
    body->AddComponent<OrvexEngine::Rigidbody2D>()->set_fixedAngle(true);
    Ref<OrvexEngine::BoxCollider2D> feet = body->AddComponent<OrvexEngine::BoxCollider2D>();
    feet->set_size(Vector2(0.6f, 1.0f));
    feet->set_offset(Vector2(0.0f, 0.5f));
    Ref<Game::EnemyMovement> movement = body->AddComponent<Game::EnemyMovement>();
    movement->currentMoveState = move;
    movement->moveSpeed = 1;
    movement->movePatrolLength = 2.0f;
    movement->WallLayers = 1 << kWallLayer;
    Ref<Game::EnemyAttack> attack = body->AddComponent<Game::EnemyAttack>();
    attack->layersToCheck = 1 << 9;
    attack->sightLength = 4.0f;
    Ref<Game::EnemyFollowPosition> follow = body->AddComponent<Game::EnemyFollowPosition>();
    follow->myMovementScript = movement;
    follow->myAttackScript = attack;

    Ref<GameObject> figure = New("Enemy");
    figure->set_tag("Enemy");
    figure->set_layer(kEnemyLayer);
    Parent(figure, body);
    Ref<GameObject> holder = New("PlayerHolder");
    Parent(holder, figure);
    attack->attackAnimator = animators.Attach(holder, FigureRows());
    Ref<GameObject> fx = New("HitImpactFX");
    Parent(fx, figure);
    fx->SetActive(false);
    Parent(New("TimePopupHolder"), figure);
    Ref<OrvexEngine::BoxCollider2D> box = figure->AddComponent<OrvexEngine::BoxCollider2D>();
    box->set_size(Vector2(0.8f, 1.2f));
    box->set_offset(Vector2(0.0f, 0.6f));
    Ref<Game::Enemy> enemy = OrvexEngine::CastObject<Game::Enemy>(Ref<ScriptingObject>(figure->AddComponent(kind).Get()));
    enemy->hitPoints = hitPoints;
    enemy->burstThreshold = 3.0f;
    enemy->timePopup_prefab = popupPrefab;
    enemy->myFollowPosition = follow;
    return *enemy;
}

Game::Keeper& OpponentTest::AddKeeper(float x)
{
    Ref<GameObject> figure = New("Keeper");
    figure->set_tag("Keeper");
    figure->get_transform()->set_position(Vector3(x, 1.0f, 0.0f));
    Ref<OrvexEngine::BoxCollider2D> watch = figure->AddComponent<OrvexEngine::BoxCollider2D>();
    watch->set_isTrigger(true);
    watch->set_size(Vector2(4.0f, 6.0f));
    Ref<OrvexEngine::BoxCollider2D> solid = figure->AddComponent<OrvexEngine::BoxCollider2D>();
    solid->set_size(Vector2(0.8f, 2.0f));
    Ref<GameObject> holder = New("PlayerHolder");
    Parent(holder, figure);
    animators.Attach(holder, FigureRows());
    Ref<GameObject> fx = New("HitImpactFX");
    Parent(fx, figure);
    fx->SetActive(false);
    Ref<Game::Keeper> keeper = figure->AddComponent<Game::Keeper>();
    keeper->hitPoints = 1;
    keeper->burstThreshold = 3.0f;
    // Its kill never counts towards the goal, so the level data leaves it out.
    keeper->requiredForGoal = false;
    return *keeper;
}

void OpponentTest::AddWall(float x)
{
    Ref<GameObject> wall = New("Wall");
    wall->get_transform()->set_position(Vector3(x, 1.0f, 0.0f));
    wall->AddComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.2f, 2.0f));
}

void OpponentTest::HitWithBall(Game::Enemy& enemy, float speed, Game::PowerUpType powerUp)
{
    ball->powerupType = powerUp;
    BallBody()->set_velocity(Vector2(speed, 0.0f));
    enemy.HandleHit(ballObject->GetComponent<OrvexEngine::Collider2D>());
}

void OpponentTest::HitWithStone(Game::Enemy& enemy, float speed)
{
    stoneObject->GetComponent<OrvexEngine::Rigidbody2D>()->set_velocity(Vector2(speed, 0.0f));
    stoneObject->GetComponent<Game::Stone>()->beforeColVelocity = Vector2(speed, 0.0f);
    enemy.HandleHit(stoneObject->GetComponent<OrvexEngine::Collider2D>());
}

Ref<OrvexEngine::Animator> OpponentTest::AnimatorOf(const Game::Enemy& enemy) { return enemy.animator; }

Game::EnemyMovement& OpponentTest::MovementOf(const Game::Enemy& enemy) { return *enemy.myFollowPosition->myMovementScript; }

Game::EnemyFollowPosition& OpponentTest::BodyOf(const Game::Enemy& enemy) { return *enemy.myFollowPosition; }

std::string OpponentTest::PopupText(const Game::Enemy& enemy)
{
    if (!enemy.timePopupText)
        return "(none)";
    return std::string(enemy.timePopupText->get_Text().View());
}

float OpponentTest::Progress(const char* achievement) const
{
    Ref<Game::AchievementsController> achievements = Game::AchievementsController::instance;
    const Game::AchievementSaveData* record = achievements ? achievements->GetAchievement(ScriptString(achievement)) : nullptr;
    return record != nullptr ? record->Progress : -1.0f;
}
} // namespace leveltest
