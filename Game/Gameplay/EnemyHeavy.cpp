#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyMovement.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Time.h"

namespace Game
{
void EnemyHeavy::Start()
{
    Enemy::Start();
    myCollider = GetComponent<OrvexEngine::BoxCollider2D>();
}

bool EnemyHeavy::get_isStunned() const { return Enemy::get_isStunned() || isInjured; }

void EnemyHeavy::EnemyAlmostDeadAction()
{
    if (isInjured)
        return;
    isInjured = true;
    if (myCollider)
        myCollider->set_isTrigger(true);
    if (animator)
        animator->SetBool("injured", true);
}

void EnemyHeavy::Update()
{
    Enemy::Update();
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (hitPoints == 1)
        EnemyAlmostDeadAction();
    if (isInjured)
    {
        if (starFX)
            starFX->SetActive(true);
        injuredTimer += dt;
        if (injuredTimer >= injuredTime)
            ReeanbleHeavyAlmostDead();
    }
    if (g_myMovement && g_myMovement->get_moveState() == MoveState::NONE)
    {
        laughTimer += dt;
        if (laughTimer > kLaughAfter && !isInjured)
        {
            if (animator)
                animator->SetTrigger("laugh");
            laughTimer = float(OrvexEngine::Random::Range(0, 5));
        }
    }
}

void EnemyHeavy::ReeanbleHeavyAlmostDead()
{
    if (OpponentPlatformsLink::current != nullptr)
        OpponentPlatformsLink::current->ShowHeavyTutorial();
    isInjured = false;
    injuredTimer = 0.0f;
    hitPoints = kRecoveredHitPoints;
    if (myCollider)
        myCollider->set_isTrigger(false);
    if (starFX)
        starFX->SetActive(false);
    if (animator)
    {
        animator->SetBool("injured", false);
        animator->ResetTrigger("attack");
    }
    if (myFollowPosition && myFollowPosition->get_currentlyFalling())
    {
        myFollowPosition->landingTriggerSet = false;
        myFollowPosition->currentlyFalling = false;
    }
}

void EnemyHeavy::Die(OrvexEngine::Vector3 burstVelocity, OrvexEngine::Vector3 burstPosition)
{
    const bool alreadyDead = dead;
    Enemy::Die(burstVelocity, burstPosition);
    if (!alreadyDead)
        GameController::UpdateLocalAchievementProgress(ScriptString("fightbullies"), 1.0f);
}
} // namespace Game

using Game::EnemyHeavy;
ORVEX_SCRIPT_CLASS(EnemyHeavy, kGameImageName, "", "EnemyHeavy", Game::Enemy, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(ReeanbleHeavyAlmostDead);
    ORVEX_FIELD(myCollider);
    ORVEX_FIELD(starFX);
    ORVEX_FIELD(isInjured);
    ORVEX_FIELD(injuredTimer);
    ORVEX_FIELD(injuredTime);
    ORVEX_FIELD(laughTimer);
}
