#pragma once
// The keeper in front of the goal: while the goal is locked it cannot be hurt and blocks a
// ball flying at the goal where it predicts the ball to cross its line; once the goal is
// unlocked its box drops low and passable and it can be knocked out like any opponent.
#include "Game/Gameplay/Enemy.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

namespace OrvexEngine
{
class Rigidbody2D;
}

namespace Game
{
typedef ScriptDelegate<void(bool)> KeeperAction;

class Keeper : public Enemy
{
    ORVEX_SCRIPT_CLASS_BODY(Keeper)
public:
    static constexpr int32_t kPredictionFrames = 60;
    static constexpr float kOpenBoxHeight = 1.5f;
    static constexpr float kOpenBoxOffset = 0.8f;
    static constexpr float kBounceBackHeight = 3.2f;

    void SetEnemyType() override { enemyType = EnemyType::KEEPER; }
    void SetShootThroughAble(bool) override {}
    void BallCollision(const Ref<OrvexEngine::GameObject>& _ball) override;
    void Update() override;

    void Awake();
    void Start();
    void OnTriggerStay2D(const Ref<OrvexEngine::Collider2D>& col);
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);

    bool GetGoalUnlocked() const { return goalUnlocked; }
    void UnlockGoal();
    void BounceBackBall();
    OrvexEngine::Vector3 PredictRigidbody2DPosition(const Ref<OrvexEngine::Rigidbody2D>& ridBoy,
                                                    int32_t framesInAdvance) const;
    static void add_OnKeeperGotShot(const KeeperAction::Handler& handler) { OnKeeperGotShot.Add(handler); }
    static void remove_OnKeeperGotShot(const KeeperAction::Handler& handler) { OnKeeperGotShot.Remove(handler); }

    Ref<OrvexEngine::BoxCollider2D> detectionObject;
    Ref<OrvexEngine::BoxCollider2D> stabilisationCol;
    OrvexEngine::Vector2 ballTargetPosition;
    bool goalUnlocked = false;
    static KeeperAction OnKeeperGotShot;
};

// The keeper's animation events: block sounds and the ball bounced back.
class AnimationListenerGoalie : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationListenerGoalie)
public:
    enum class RefereeSound : int32_t
    {
        JUMPBLOCK = 0,
        BLOCK = 1,
    };

    void Start();
    void PlaySound(RefereeSound sound);
    void BounceBallBack();
    void startShoot();

    float volume = 1.0f;
    ScriptArray<Ref<OrvexEngine::AudioClip>> jumpBlock;
    ScriptArray<Ref<OrvexEngine::AudioClip>> block;
    Ref<Keeper> parentKeeper;
};

class KeeperForwardAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(KeeperForwardAnimation)
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::AnimationListenerGoalie::RefereeSound)
