#pragma once
// The referee: watches a line ahead of him and shows the red card (banning the footballer
// who played the ball last) when the ball knocks out an opponent he sees; a ball hitting him
// earns a yellow card and a spiked ball. Only a destruction ball or a stone knocks him out.
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

namespace OrvexEngine
{
struct RaycastHit2D;
class SpriteRenderer;
}

namespace Game
{
class Referee : public Enemy
{
    ORVEX_SCRIPT_CLASS_BODY(Referee)
public:
    static constexpr int32_t kViewHits = 5;
    static constexpr float kViewLength = 5.0f;
    static constexpr float kViewHeight = 1.0f;
    static constexpr float kYellowCardSeconds = 4.6f;
    static constexpr float kRedCardSeconds = 10.0f;
    static constexpr int32_t kRefereeCameraType = 2;

    Referee();
    ~Referee() override;

    bool get_shouldLookAtBall() const override;
    float get_hitAnimationDuration() const override;
    void SetEnemyType() override { enemyType = EnemyType::REFEREE; }
    void Update() override;
    void SetShootThroughAble(bool _state) override;
    void BallCollision(const Ref<OrvexEngine::GameObject>& _hitObject) override;
    void Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition) override;

    void Start();
    void InformEnemyKilled(const Ref<Enemy>& _enemy);
    void SaveMoveState();
    void SetLastMoveState() {}
    void BanPlayer();
    void TurnToPlayer(const Ref<PlayerController>& _player);

    int32_t enemyLayers = 0;
    ScriptArray<OrvexEngine::RaycastHit2D> hit;
    Ref<OrvexEngine::Animator> refereeAnimator;
    MoveState lastMoveState = MoveState::NONE;

private:
    bool CardShown(const char* card) const;
};

// The referee's card animations and their sounds.
class RefereeAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RefereeAnimation)
public:
    enum class RefereeSound : int32_t
    {
        WHISTLE = 0,
        GRUMPLE = 1,
    };

    void Start();
    void RedCardAnimationFinished();
    void YellowCardAnimationFinished();
    void ForwardFallingAnimationFinished();
    void PlaySound(RefereeSound sound);

    float volume = 1.0f;
    Ref<OrvexEngine::AudioClip> grumple;
    Ref<OrvexEngine::AudioClip> whistle;
    Ref<Referee> attachedReferee;
    Ref<OrvexEngine::Animator> animator;
};

class AnimationListenerReferee : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AnimationListenerReferee)
public:
    enum class RefereeSound : int32_t
    {
        WHISTLE = 0,
    };

    void PlaySound(RefereeSound sound);

    float volume = 1.0f;
    ScriptArray<Ref<OrvexEngine::AudioClip>> whistle;
};

// The sprite of the referee's field of view, swaying by five degrees either way.
class RefereeViewField : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RefereeViewField)
public:
    static constexpr float kSwayDegrees = 5.0f;

    void Start();
    void Update();
    void RedCardOverlay();

    Ref<OrvexEngine::SpriteRenderer> myRenderer;
    float timer = 0.0f;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::RefereeAnimation::RefereeSound)
ORVEX_DECLARE_SCRIPT_ENUM(Game::AnimationListenerReferee::RefereeSound)
