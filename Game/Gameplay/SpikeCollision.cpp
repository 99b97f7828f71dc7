#include "Game/Gameplay/SpikeCollision.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace Game
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{
bool LevelIsOver()
{
    if (LevelControllerLink::current == nullptr)
        return false;
    const LevelState state = LevelControllerLink::current->get_currentState();
    return state == LevelState::GAMEOVER || state == LevelState::GOAL;
}
} // namespace

void SpikeCollision::Start()
{
    ball = LevelPlayLink::current != nullptr ? LevelPlayLink::current->get_ball() : nullptr;
}

void SpikeCollision::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collider)
{
    if (collider)
        HandleHit(collider->get_gameObject());
}

void SpikeCollision::OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& collider)
{
    if (collider)
        HandleHit(collider->get_gameObject());
}

void SpikeCollision::HandleHit(const Ref<OrvexEngine::GameObject>& go)
{
    if (!go)
        return;
    if (go->CompareTag("Ball"))
    {
        Ref<BallBase> hitBall = ball ? ball : go->GetComponent<BallBase>();
        if (hitBall && !LevelIsOver())
            hitBall->SpikedBall();
    }
    else if (go->CompareTag("Enemy"))
    {
        if (Ref<Enemy> enemy = go->GetComponent<Enemy>())
        {
            const Vector3 spike = get_transform()->get_position();
            enemy->Die(Vector3(0.0f, kEnemyBurstSpeed, 0.0f), Vector3(spike.x, spike.y + 0.75f, 0.0f));
            GameController::UpdateLocalAchievementProgressDirect(ScriptString("mindthegap"), 1.0f);
        }
    }
    else if (go->CompareTag("PlayerHolder"))
    {
        Ref<OrvexEngine::Transform> holder = go->get_transform();
        Ref<PlayerController> player =
            holder->get_childCount() > 0 ? holder->GetChild(0)->GetComponent<PlayerController>() : nullptr;
        if (!player)
            return;
        Ref<OrvexEngine::Rigidbody2D> body = go->GetComponent<OrvexEngine::Rigidbody2D>();
        const Vector2 velocity = body ? body->get_velocity() : Vector2(0.0f, 0.0f);
        const Vector3 at = holder->get_position();
        player->Die(Vector3(velocity.x, velocity.y, 0.0f), Vector2(at.x, at.y + 1.0f));
    }
}
} // namespace Game

using Game::SpikeCollision;
ORVEX_SCRIPT_CLASS(SpikeCollision, kGameImageName, "", "SpikeCollision", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnTriggerEnter2D);
    ORVEX_METHOD(HandleHit);
    ORVEX_FIELD(ball);
}
