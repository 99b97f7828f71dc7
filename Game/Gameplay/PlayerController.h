#pragma once
// A footballer: takes the loose ball and holds it at his foot, faces the aim while the
// player drags, lets the ball go after the shot and dies when hit. His body's contacts and
// the touch that starts an aim on him are companions of their own.
#include <cstdint>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptCoroutine.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class AudioClip;
class Collider2D;
class Collision2D;
class GameObject;
class Rigidbody2D;
class Transform;
}

namespace Game
{
class BallBase;
class PlayerAnimation;

typedef ScriptDelegate<void(Ref<OrvexEngine::GameObject>)> PlayerAction;

class PlayerController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerController)
public:
    static constexpr float kStrikeDelay = 0.5f;
    static constexpr float kAttackFlagSeconds = 0.5f;

    void Awake();
    void Start();
    void LateUpdate();
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);

    void TakeBall(const Ref<OrvexEngine::GameObject>& m_ball);
    void ResetAfterShot();
    void ChangeBallKeepingPosition();
    void ChangeBallKeepingPosition(bool applyDirectly);
    void Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector2 burstPoint);
    void GetBanned();
    void CancelBan(const Ref<OrvexEngine::GameObject>& _gameObject);
    void Strike();
    ScriptCoroutine WaitForEnemyBursted();
    bool CheckFalling() const;
    Ref<PlayerAnimation> GetAnimation() const;
    bool getKeepingBall() const { return keepingBall; }
    int32_t GetPlayerId() const { return playerId; }
    void SetPlayerId(int32_t newPlayerId) { playerId = newPlayerId; }
    void UpdateArrowStatus(bool value);
    bool get_isGettingAttacked() const { return mIsGettingAttacked; }
    void set_isGettingAttacked(bool value);
    bool get_isOnPlatform() const { return isOnPlatform; }
    void set_isOnPlatform(bool value) { isOnPlatform = value; }
    void SetPlayerIsOnPlatform() { isOnPlatform = true; }
    OrvexEngine::Vector3 get_BallKeepPositionOffset() const { return ballKeepPositionOffset; }
    void set_BallKeepPositionOffset(OrvexEngine::Vector3 offset) { ballKeepPositionOffset = offset; }
    static void add_OnDeath(const PlayerAction::Handler& handler) { OnDeath.Add(handler); }
    static void remove_OnDeath(const PlayerAction::Handler& handler) { OnDeath.Remove(handler); }

    int32_t playerId = 0;
    ScriptArray<Ref<OrvexEngine::AudioClip>> kickSounds;
    OrvexEngine::Vector3 ballKeepPositionOffset;
    bool keepingBall = false;
    Ref<PlayerAnimation> playerAnimation;
    Ref<OrvexEngine::GameObject> ball;
    Ref<BallBase> currentBall;
    Ref<OrvexEngine::GameObject> hitImpactFX;
    bool die = false;
    Ref<OrvexEngine::Transform> myTransform;
    Ref<OrvexEngine::Rigidbody2D> myRigidbody;
    bool mIsGettingAttacked = false;
    float isGettingAttackedTimer = 0.0f;
    bool isOnPlatform = false;
    static PlayerAction OnDeath;

    // The limb components among the children (the effects' own component).
    std::vector<Ref<OrvexEngine::MonoBehaviour>> myLimbs;

private:
    void LeaveBalancingPlatform();
    void FaceAim();
    bool m_Dead = false;
};

} // namespace Game
