#include "Game/Gameplay/MoveFollowers.h"
#include "Game/Gameplay/BallBase.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"

namespace Game
{
using OrvexEngine::Vector3;

void MoveWithBall::Start()
{
    Ref<OrvexEngine::GameObject> found = OrvexEngine::GameObject::FindWithTag("Ball");
    ball = found ? found->GetComponent<BallBase>() : nullptr;
}

void MoveWithBall::Update()
{
    if (ball)
        get_transform()->set_position(ball->get_transform()->get_position());
}

void MoveWithEnemy::Update()
{
    if (!attachedEnemy)
        return;
    Ref<OrvexEngine::Transform> enemy = attachedEnemy->get_transform();
    const Vector3 p = enemy->get_position();
    get_transform()->set_position(Vector3(p.x + xOffset * enemy->get_localScale().x, p.y - yOffset, p.z));
}
} // namespace Game

using Game::MoveWithBall;
using Game::MoveWithEnemy;
ORVEX_SCRIPT_CLASS(MoveWithBall, kGameImageName, "", "MoveWithBall", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(ball);
}

ORVEX_SCRIPT_CLASS(MoveWithEnemy, kGameImageName, "", "MoveWithEnemy", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Update);
    ORVEX_FIELD(attachedEnemy);
    ORVEX_FIELD(xOffset);
    ORVEX_FIELD(yOffset);
}
