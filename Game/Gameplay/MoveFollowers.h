#pragma once
// Objects that follow another each frame: one the ball, one an opponent (its x offset
// turning with the opponent's facing).
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class BallBase;

class MoveWithBall : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MoveWithBall)
public:
    void Start();
    void Update();

    Ref<BallBase> ball;
};

class MoveWithEnemy : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MoveWithEnemy)
public:
    void Update();

    Ref<OrvexEngine::GameObject> attachedEnemy;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};
} // namespace Game
