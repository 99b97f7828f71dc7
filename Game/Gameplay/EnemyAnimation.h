#pragma once
// The legacy opponent variant that finishes its fall a second after its animator reaches
// the heavy's landing state.
#include <cstdint>
#include "Game/Gameplay/Enemy.h"

namespace Game
{
class EnemyAnimation : public Enemy
{
    ORVEX_SCRIPT_CLASS_BODY(EnemyAnimation)
public:
    static constexpr float kFallSeconds = 1.0f;

    void Start();
    void Update() override;

    // The animator hash of "Base Layer.Heavy@FallingLanding"; unrelated to `MoveState`.
    static int32_t moveState;
    bool animationDone = false;
    Ref<OrvexEngine::Animator> animator;
    float fallTimer = 0.0f;
    bool useTimer = false;
};
} // namespace Game
