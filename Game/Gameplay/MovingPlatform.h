#pragma once
// A platform of a chosen length that swings back and forth, up-down or left-right, pausing
// at each end and carrying the footballers, opponents and stones that stand on it.
#include <vector>
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Collision2D;
class GameObject;
class Transform;
}

namespace Game
{
enum class movePattern : int32_t
{
    None = 0,
    UpDown = 1,
    LeftRight = 2,
};

class MovingPlatform : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MovingPlatform)
public:
    // The level data's travel distance is in fifths of a unit.
    static constexpr float kDistanceDivisor = 5.0f;

    void Start();
    void Update();
    void LateUpdate();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);
    void OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& col);

    void RegisterGameObjectOnPlatform(const Ref<OrvexEngine::GameObject>& gameObject);
    void UnregisterGameObjectOnPlatform(const Ref<OrvexEngine::GameObject>& gameObject);

    int32_t size = 0;
    Ref<OrvexEngine::GameObject> leftEnd;
    Ref<OrvexEngine::GameObject> middlePart;
    Ref<OrvexEngine::GameObject> rightEnd;
    bool isTriggered = true;
    bool isFinished = false;
    bool visible = true;
    bool isUpsideDown = false;
    movePattern currentMovePattern = movePattern::None;
    float moveDistance = 0.0f;
    float moveSpeed = 0.0f;
    float waitTimer = 0.0f;
    bool startMoveFromMiddle = false;
    bool invertMovePattern = false;
    OrvexEngine::Vector2 startPosition;
    float targetPosition = 0.0f;
    bool movedColliders = false;
    int32_t moveState = 0;
    float timeNow = 0.0f;
    int32_t mStateBefore = 0;
    float platformSpriteHeight = 0.0f;
    std::vector<Ref<OrvexEngine::GameObject>> shouldBeUnregisteredList;
    Ref<OrvexEngine::Transform> myTransform;
    float fixedValue = 0.0f;

private:
    float Along() const;
    void Step(float direction);
    void Arrive(int32_t stateBefore, float nextTarget);
};
} // namespace Game
