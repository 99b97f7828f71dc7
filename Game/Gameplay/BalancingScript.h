#pragma once
// One side of a see-saw: counts the weight of what stands on it, moves between its bottom,
// middle and top heights as its pair decides, stops early at obstacles and keeps its pole
// reaching down to the ground.
#include <vector>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics2D.h"

namespace OrvexEngine
{
class Collider2D;
class Collision2D;
class GameObject;
class Transform;
}

namespace Game
{
class BalancePlatforms;

enum class PlatformPosition : int32_t
{
    Left = 0,
    Right = 1,
};

class BalancingScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BalancingScript)
public:
    static constexpr float MOVE_TIMER_RESET_VALUE = -1.0f;
    static constexpr float kStepHeight = 3.0f;
    static constexpr float kGroundProbeOffset = 0.45f;
    static constexpr float kGroundProbeLength = 20.0f;
    // A stone that left contact still counts while any of it lies within this of the centre.
    static constexpr float kStoneReleaseDistance = 1.725f;

    BalancingScript();

    void Start();
    void Update();
    void LateUpdate();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col);

    int32_t GetWeight() const { return weightOnPlatform; }
    OrvexEngine::Vector3 GetTargetPosition() const { return targetPosition; }
    Ref<OrvexEngine::GameObject> GetPlatform() const;
    void SetMoveSpeed(float speed) { moveSpeed = speed; }

    void RegisterGameObjectOnBalancePlatform(const Ref<OrvexEngine::GameObject>& gameObject);
    void UnregisterGameObjectOnBalancePlatform(const Ref<OrvexEngine::GameObject>& gameObject);
    void AddWeight(const Ref<OrvexEngine::GameObject>& gameObject) { WeigthOperation(gameObject, false); }
    void SubWeight(const Ref<OrvexEngine::GameObject>& gameObject) { WeigthOperation(gameObject, true); }

    // Heights by index: 0 bottom, 1 middle, 2 top; IndexOutOfRangeException outside.
    void SetPlatformPosition(int32_t highLevel);
    void SetDestinatingPosition(int32_t position);
    void SetTargetPositionToDesPos();
    void SetTargetPositionDirect(OrvexEngine::Vector3 target);
    void SetTargetPositionByDistance(float distance);
    void SetBlockingPosition(const Ref<OrvexEngine::Collider2D>& blockingGameObject);

    // Whether the platform stands at the position (squared distance below 1e-10).
    bool IsAt(OrvexEngine::Vector3 position) const;

    PlatformPosition myPosition = PlatformPosition::Left;
    bool showDebugLog = false;
    bool debugLogs = true;
    Ref<BalancePlatforms> myParent;
    Ref<OrvexEngine::Transform> myTransform;
    int32_t weightNormal = 0;
    int32_t weightHeavy = 0;
    int32_t weightBall = 0;
    int32_t weigthStone = 0;
    int32_t weightOnPlatform = 0;
    OrvexEngine::Vector3 positions[3];
    std::vector<Ref<OrvexEngine::GameObject>> loadList;
    std::vector<Ref<OrvexEngine::GameObject>> shouldBeUnregisteredList;
    OrvexEngine::Vector3 targetPosition;
    float moveTimer = MOVE_TIMER_RESET_VALUE;
    float moveSpeed = 0.0f;
    OrvexEngine::Vector3 oldPosition;
    Ref<OrvexEngine::GameObject> pole;
    Ref<OrvexEngine::GameObject> poleBottom;
    OrvexEngine::RaycastHit2D hit[1];
    bool groundFound = false;
    float distanceToGround = 0.0f;
    float poleScale = 0.0f;
    OrvexEngine::Vector3 startPosition;
    OrvexEngine::Vector3 destinatingPosition;
    float moveGrenze = 0.0f;
    int32_t tileLayer = 0;
    Ref<BalancingScript> siblingPlatform;
    bool upIsBlocked = false;
    bool downIsBlocked = false;
    bool isMoving = false;

private:
    void WeigthOperation(const Ref<OrvexEngine::GameObject>& gameObject, bool subtract);
    // A move from where the platform stands now to the target.
    void BeginMove(OrvexEngine::Vector3 target);
    void EndMove();
    void SetPoleScale(float distance);
    void UpdatePole();
};
} // namespace Game
