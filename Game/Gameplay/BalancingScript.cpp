#include "Game/Gameplay/BalancingScript.h"
#include <algorithm>
#include <cmath>
#include "Game/Gameplay/BalancePlatforms.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/PlatformBodies.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Time.h"

namespace Game
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

BalancingScript::BalancingScript()
{
    weightNormal = 2;
    weightHeavy = 4;
    weightBall = 1;
    weigthStone = 8;
}

Ref<GameObject> BalancingScript::GetPlatform() const { return get_gameObject(); }

bool BalancingScript::IsAt(Vector3 position) const
{
    return (myTransform->get_position() - position).get_sqrMagnitude() < 1e-10f;
}

void BalancingScript::Start()
{
    myTransform = get_transform();
    Ref<OrvexEngine::Transform> pair = myTransform->get_parent();
    myParent = pair ? pair->GetComponent<BalancePlatforms>() : nullptr;
    const Vector3 own = myTransform->get_position();
    positions[1] = own;
    positions[2] = own + Vector3(0.0f, kStepHeight, 0.0f);
    positions[0] = own - Vector3(0.0f, kStepHeight, 0.0f);
    if (!myParent)
        throw NullReferenceException((std::string("The balancing platform ") + std::string(get_gameObject()->get_name().View()) +
                                     " is not the child of a platform pair").c_str());
    tileLayer = myParent->tileLayer;
    oldPosition = startPosition = positions[1];
    destinatingPosition = targetPosition = positions[1];

    Ref<OrvexEngine::Transform> middle = myTransform->Find("PoleMiddle");
    Ref<OrvexEngine::Transform> bottom = myTransform->Find("PoleBottom");
    if (!middle || !bottom)
        throw NullReferenceException((std::string("The balancing platform ") + std::string(get_gameObject()->get_name().View()) +
                                     " lacks its \"PoleMiddle\" or \"PoleBottom\"").c_str());
    pole = middle->get_gameObject();
    poleBottom = bottom->get_gameObject();

    hit[0] = OrvexEngine::Physics2D::Raycast(Vector2(own.x, own.y - kGroundProbeOffset), Vector2(0.0f, -1.0f),
                                             kGroundProbeLength, tileLayer);
    groundFound = OrvexEngine::RaycastHit2D::op_Implicit(hit[0]);
    if (groundFound)
    {
        distanceToGround = std::fabs(hit[0].get_point().y - own.y);
        SetPoleScale(distanceToGround);
        float halfFoot = 0.0f;
        if (Ref<OrvexEngine::Renderer> renderer = poleBottom->GetComponent<OrvexEngine::Renderer>())
            halfFoot = renderer->get_bounds().get_extents().y;
        bottom->set_position(Vector3(own.x, hit[0].get_point().y + halfFoot, 0.0f));
        bottom->set_parent(nullptr);
    }

    const char* siblingName = myPosition == PlatformPosition::Right ? "LeftBalancePlatform" : "RightBalancePlatform";
    if (Ref<OrvexEngine::Transform> sibling = pair->Find(siblingName))
        siblingPlatform = sibling->GetComponent<BalancingScript>();
    upIsBlocked = downIsBlocked = false;
}

void BalancingScript::SetPoleScale(float distance)
{
    Ref<OrvexEngine::Renderer> renderer = pole->GetComponent<OrvexEngine::Renderer>();
    Ref<OrvexEngine::Transform> poleTransform = pole->get_transform();
    const float localScale = poleTransform->get_localScale().y;
    const float height = renderer ? renderer->get_bounds().get_size().y : 0.0f;
    // A pole with nothing to show has no height to scale from.
    if (height <= 0.0f || localScale == 0.0f)
        return;
    poleScale = distance / (height / localScale);
    const Vector3 own = myTransform->get_position();
    poleTransform->set_position(Vector3(own.x, own.y - distance * 0.5f, 0.0f));
    poleTransform->set_localScale(Vector3(1.0f, poleScale, 1.0f));
}

void BalancingScript::UpdatePole()
{
    if (!groundFound || !pole)
        return;
    const float length = std::fabs(hit[0].get_point().y - myTransform->get_position().y);
    if (length != distanceToGround)
    {
        SetPoleScale(length);
        distanceToGround = length;
    }
}

void BalancingScript::WeigthOperation(const Ref<GameObject>& gameObject, bool subtract)
{
    if (!gameObject)
        return;
    const int32_t sign = subtract ? -1 : 1;
    int32_t weight = 0;
    if (gameObject->CompareTag("PlayerHolder"))
        weight = weightNormal;
    else if (gameObject->CompareTag("Enemy"))
    {
        Ref<Enemy> enemy = gameObject->GetComponent<Enemy>();
        weight = enemy && enemy->enemyType == EnemyType::HEAVY ? weightHeavy : weightNormal;
    }
    else if (gameObject->CompareTag("Ball"))
        weight = weightBall;
    else if (gameObject->CompareTag("Stone"))
        weight = weigthStone;
    weightOnPlatform += sign * weight;
}

void BalancingScript::RegisterGameObjectOnBalancePlatform(const Ref<GameObject>& gameObject)
{
    if (!gameObject || std::find(loadList.begin(), loadList.end(), gameObject) != loadList.end())
        return;
    Ref<OrvexEngine::Transform> objectTransform = gameObject->get_transform();
    if (objectTransform->get_parent())
        objectTransform->set_parent(get_transform());
    if (gameObject->CompareTag("Enemy"))
    {
        Ref<EnemyFollowPosition> follow = gameObject->GetComponent<EnemyFollowPosition>();
        Ref<Enemy> enemy = follow ? follow->myEnemy : nullptr;
        if (!enemy)
            return;
        Ref<GameObject> figure = enemy->get_gameObject();
        if (std::find(loadList.begin(), loadList.end(), figure) != loadList.end())
            return;
        enemy->add_OnDeath(EnemyAction::Of<&BalancingScript::UnregisterGameObjectOnBalancePlatform>(this));
        loadList.push_back(figure);
        AddWeight(figure);
        return;
    }
    if (gameObject->CompareTag("PlayerHolder"))
        if (Ref<OrvexEngine::Rigidbody2D> body = gameObject->GetComponent<OrvexEngine::Rigidbody2D>())
            body->set_isKinematic(true);
    loadList.push_back(gameObject);
    AddWeight(gameObject);
}

void BalancingScript::UnregisterGameObjectOnBalancePlatform(const Ref<GameObject>& gameObject)
{
    auto listed = std::find(loadList.begin(), loadList.end(), gameObject);
    if (!gameObject || listed == loadList.end())
        return;
    gameObject->get_transform()->set_parent(nullptr);
    loadList.erase(listed);
    SubWeight(gameObject);
}

void BalancingScript::OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (!other)
        return;
    if (other->CompareTag("Stone"))
    {
        if (other->get_transform()->get_position().y <= myTransform->get_position().y)
            return;
        RegisterGameObjectOnBalancePlatform(other);
        PlatformBodies::Forget(shouldBeUnregisteredList, other);
    }
    else if (other->CompareTag("PlayerHolder"))
        RegisterGameObjectOnBalancePlatform(other);
}

void BalancingScript::OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col)
{
    Ref<GameObject> other = col ? col->get_gameObject() : nullptr;
    if (other && other->CompareTag("Stone"))
        PlatformBodies::Remember(shouldBeUnregisteredList, other);
}

void BalancingScript::LateUpdate()
{
    const float centre = myTransform->get_position().x;
    PlatformBodies::ReleaseOneBeside(shouldBeUnregisteredList, centre - kStoneReleaseDistance,
                                     centre + kStoneReleaseDistance,
                                     [this](const Ref<GameObject>& stone) { UnregisterGameObjectOnBalancePlatform(stone); });
}

void BalancingScript::SetPlatformPosition(int32_t highLevel)
{
    if (highLevel < 0 || highLevel > 2)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    if (isMoving || IsAt(positions[highLevel]))
        return;
    BeginMove(positions[highLevel]);
    destinatingPosition = targetPosition;
}

void BalancingScript::SetDestinatingPosition(int32_t position)
{
    if (position < 0 || position > 2)
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    destinatingPosition = positions[position];
}

void BalancingScript::SetTargetPositionDirect(Vector3 target) { BeginMove(target); }

void BalancingScript::SetTargetPositionByDistance(float distance)
{
    const Vector3 own = myTransform->get_position();
    BeginMove(Vector3(own.x, own.y + distance, 0.0f));
}

void BalancingScript::SetTargetPositionToDesPos()
{
    if (isMoving)
        return;
    BeginMove(destinatingPosition);
    if (siblingPlatform)
        siblingPlatform->BeginMove(siblingPlatform->destinatingPosition);
}

void BalancingScript::BeginMove(Vector3 target)
{
    // Travel is measured from where the platform stands, so a move that replaces an
    // interrupted one ends at its own target.
    oldPosition = myTransform->get_position();
    moveGrenze = target.y - oldPosition.y;
    targetPosition = target;
    moveTimer = 0.0f;
    isMoving = true;
}

void BalancingScript::EndMove()
{
    myTransform->set_position(targetPosition);
    oldPosition = targetPosition;
    moveTimer = MOVE_TIMER_RESET_VALUE;
    isMoving = false;
}

void BalancingScript::SetBlockingPosition(const Ref<OrvexEngine::Collider2D>& blockingGameObject)
{
    if (!blockingGameObject)
        return;
    destinatingPosition = targetPosition;
    isMoving = true;
    const Vector3 own = myTransform->get_position();
    const float obstacleY = blockingGameObject->get_transform()->get_position().y;
    const float obstacleHeight = blockingGameObject->get_bounds().get_size().y;
    Ref<OrvexEngine::Collider2D> ownCollider = GetComponent<OrvexEngine::Collider2D>();
    const float ownHeight = ownCollider ? ownCollider->get_bounds().get_size().y : 0.0f;
    float gap = std::fabs(own.y - obstacleY);
    Ref<GameObject> obstacle = blockingGameObject->get_gameObject();
    if (obstacle->CompareTag("Stone"))
        gap -= obstacleHeight * 0.5f + 0.3f * ownHeight;
    else if (obstacle->CompareTag("Tile"))
        gap -= 0.2f * obstacleHeight + 0.3f * ownHeight;
    else
        gap -= 1.2f * obstacleHeight;

    const bool above = obstacleY > own.y;
    if (above && obstacleY - obstacleHeight * 0.5f < positions[2].y + 0.3f)
    {
        BeginMove(Vector3(own.x, own.y + gap, 0.0f));
        if (siblingPlatform)
            siblingPlatform->SetTargetPositionByDistance(-gap);
    }
    else if (!above && obstacleY + obstacleHeight * 0.5f > positions[0].y - 0.3f)
    {
        BeginMove(Vector3(own.x, own.y - gap, 0.0f));
        if (siblingPlatform)
            siblingPlatform->SetTargetPositionByDistance(gap);
    }
}

void BalancingScript::Update()
{
    if (moveTimer != MOVE_TIMER_RESET_VALUE)
    {
        moveTimer += OrvexEngine::Time::get_deltaTime() * moveSpeed;
        if (targetPosition.y < oldPosition.y)
        {
            if (moveGrenze >= -moveTimer)
                EndMove();
            else
                myTransform->set_position(Vector3(oldPosition.x, oldPosition.y - moveTimer, oldPosition.z));
        }
        else if (targetPosition.y > oldPosition.y)
        {
            if (moveTimer >= moveGrenze)
                EndMove();
            else
                myTransform->set_position(Vector3(oldPosition.x, oldPosition.y + moveTimer, oldPosition.z));
        }
        else
        {
            // Already at the target's height: a move that would never end otherwise.
            EndMove();
        }
    }
    UpdatePole();
}
} // namespace Game

ORVEX_SCRIPT_ENUM(Game::PlatformPosition, kGameImageName, "", "PlatformPosition")

using Game::BalancingScript;
ORVEX_SCRIPT_CLASS(BalancingScript, kGameImageName, "", "BalancingScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(LateUpdate);
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnCollisionExit2D);
    ORVEX_METHOD(GetWeight);
    ORVEX_METHOD(GetTargetPosition);
    ORVEX_METHOD(GetPlatform);
    ORVEX_METHOD(SetMoveSpeed);
    ORVEX_METHOD(RegisterGameObjectOnBalancePlatform);
    ORVEX_METHOD(UnregisterGameObjectOnBalancePlatform);
    ORVEX_METHOD(AddWeight);
    ORVEX_METHOD(SubWeight);
    ORVEX_METHOD(SetPlatformPosition);
    ORVEX_METHOD(SetDestinatingPosition);
    ORVEX_METHOD(SetTargetPositionToDesPos);
    ORVEX_METHOD(SetTargetPositionDirect);
    ORVEX_METHOD(SetTargetPositionByDistance);
    ORVEX_METHOD(SetBlockingPosition);
    ORVEX_FIELD(myPosition);
    ORVEX_FIELD(showDebugLog);
    ORVEX_FIELD(weightOnPlatform);
    ORVEX_FIELD(moveTimer);
    ORVEX_FIELD(moveSpeed);
    ORVEX_FIELD(moveGrenze);
    ORVEX_FIELD(upIsBlocked);
    ORVEX_FIELD(downIsBlocked);
    ORVEX_FIELD(isMoving);
}
