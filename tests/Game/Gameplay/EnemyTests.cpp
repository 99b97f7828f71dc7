// The opponent's figure over a level built in code: what a hit does at each speed and
// power-up, the stun, the kill report with its time bonus and achievements, the level
// controller counting required opponents, and a figure without a body.
#include <gtest/gtest.h>
#include "Game/Flow/Level/LevelInformation.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyAttachment.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/EnemyHeavy.h"
#include "Game/Gameplay/Mascot.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
using Game::Enemy;
using Game::LevelController;
using Game::LevelState;
using Game::PowerUpType;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class EnemyTest : public leveltest::OpponentTest
{
protected:
    bool FigureIsTrigger(const Enemy& enemy) const
    {
        return enemy.GetComponent<OrvexEngine::BoxCollider2D>()->get_isTrigger();
    }
};

TEST_F(EnemyTest, ABallAtTheThresholdOnlyStartsTheCooldownAFasterOneTakesAHitPoint)
{
    struct Row
    {
        float speed;
        int32_t pointsLeft;
    };
    const Row rows[] = {{2.0f, 3}, {3.0f, 3}, {3.01f, 2}, {9.0f, 2}};
    for (const Row& row : rows)
    {
        Enemy& enemy = AddOpponent<Enemy>(4.0f, 3);
        StartLevel(LevelState::BALLMOVING);
        HitWithBall(enemy, row.speed);
        EXPECT_EQ(row.pointsLeft, enemy.hitPoints) << "speed " << row.speed;
        EXPECT_FALSE(enemy.canHit);
        EXPECT_FLOAT_EQ(2.0f, enemy.hitCooldown);
        // Contacts within the two frames are ignored.
        HitWithBall(enemy, 9.0f);
        EXPECT_EQ(row.pointsLeft, enemy.hitPoints);
        Frame(1.0 / 60.0);
        EXPECT_FALSE(enemy.canHit);
        Frame(1.0 / 60.0);
        EXPECT_TRUE(enemy.canHit) << "speed " << row.speed;
        OrvexEngine::Object::Destroy(enemy.get_gameObject());
        Frame(1.0 / 60.0);
    }
}

TEST_F(EnemyTest, TwoHitPointsGetTheAlmostDeadActionOnTheFirstHitAndTheHitAnimationLastsItsTime)
{
    Enemy& enemy = AddOpponent<Enemy>(4.0f, 2);
    StartLevel(LevelState::BALLMOVING);
    EXPECT_FALSE(FigureIsTrigger(enemy));
    HitWithBall(enemy, 5.0f);
    EXPECT_EQ(1, enemy.hitPoints);
    EXPECT_TRUE(FigureIsTrigger(enemy)) << "the ball may pass into it for the second hit";
    EXPECT_TRUE(AnimatorOf(enemy)->GetBool("hit"));
    EXPECT_TRUE(enemy.get_isStunned());
    EXPECT_FLOAT_EQ(3.1f, enemy.hitAnimationTimer);
    RunFor(3.0);
    EXPECT_TRUE(enemy.hitAnimationRunning);
    RunFor(0.15);
    EXPECT_FALSE(enemy.hitAnimationRunning);
    EXPECT_FALSE(enemy.get_isStunned());
}

TEST_F(EnemyTest, ADestructionBallKillsAtOnceAStoneKillsAndKnocksOffEveryPart)
{
    struct Row
    {
        const char* name;
        bool stone;
        PowerUpType powerUp;
        int32_t pointsLeft;
        int partsOff;
    };
    const Row rows[] = {{"plain ball", false, PowerUpType::T_POWERUP_NONE, 2, 1},
                        {"invincible ball", false, PowerUpType::T_POWERUP_INVINCIBILITY, 2, 1},
                        {"destruction ball", false, PowerUpType::T_POWERUP_DESTRUCTION, 0, 0},
                        {"stone", true, PowerUpType::T_POWERUP_NONE, 0, 2}};
    for (const Row& row : rows)
    {
        Enemy& enemy = AddOpponent<Enemy>(4.0f, 3);
        std::vector<Ref<Game::HelmetAttachment>> parts;
        for (int i = 0; i < 2; ++i)
        {
            Ref<OrvexEngine::GameObject> part = New("Helmet");
            part->get_transform()->set_parent(enemy.get_transform());
            parts.push_back(part->AddComponent<Game::HelmetAttachment>());
            made.push_back(part);
        }
        StartLevel(LevelState::BALLMOVING);
        ASSERT_EQ(2u, enemy.attachments.size());
        if (row.stone)
            HitWithStone(enemy);
        else
            HitWithBall(enemy, 5.0f, row.powerUp);
        EXPECT_EQ(row.pointsLeft, enemy.hitPoints) << row.name;
        EXPECT_EQ(row.pointsLeft == 0, enemy.dead) << row.name;
        EXPECT_EQ(row.partsOff, int(parts[0]->triggered) + int(parts[1]->triggered)) << row.name;
        if (!enemy.dead)
            OrvexEngine::Object::Destroy(enemy.get_gameObject());
        Frame(1.0 / 60.0);
    }
}

TEST_F(EnemyTest, AKillReportsTheBonusAndTheKillHitsDampTheBody)
{
    Enemy& enemy = AddOpponent<Enemy>(4.0f, 1);
    Enemy& other = AddOpponent<Enemy>(7.0f, 1);
    StartLevel(LevelState::BALLMOVING);
    EXPECT_EQ(2, level->GetRequiredKills());
    clock->gameTime = 30.0f;
    HitWithBall(enemy, 5.0f);
    EXPECT_TRUE(enemy.dead);
    EXPECT_EQ(1, level->GetKillCounter());
    EXPECT_NEAR(33.0f, clock->gameTime, 0.05f);
    EXPECT_NEAR(3.5f, BallBody()->get_velocity().x, 1e-4f) << "a ball keeps 0.7 of its speed";
    EXPECT_EQ("+3", PopupText(enemy));
    ASSERT_TRUE(enemy.timePopup);
    EXPECT_TRUE(enemy.timePopup->get_activeSelf());
    EXPECT_FALSE(enemy.timePopup->get_transform()->get_parent()) << "the popup stays when the figure goes";
    EXPECT_EQ(1, opponentEffects.wobblesDestroyed);
    HitWithStone(other, 4.0f);
    EXPECT_NEAR(3.8f, stoneObject->GetComponent<OrvexEngine::Rigidbody2D>()->get_velocity().x, 1e-4f);
    EXPECT_TRUE(ball->GetBallBurning()) << "the last required kill";
    Frame(1.0 / 60.0);
    EXPECT_EQ(0, OrvexEngine::Object::FindObjectsOfType<Enemy>().Length()) << "the figures are destroyed";
}

TEST_F(EnemyTest, ATimeBallDoublesTheBonusAMascotCostsTimeAndCountsForNoAchievement)
{
    struct Row
    {
        const char* name;
        ScriptingClass* kind;
        bool required;
        float clockAfter;
        const char* popup;
        float problems;
    };
    const Row rows[] = {{"normal", Game::Enemy::StaticClass(), true, 36.0f, "+6", 1.0f},
                        {"heavy", Game::EnemyHeavy::StaticClass(), true, 40.0f, "+10", 1.0f},
                        {"mascot not required", Game::Mascot::StaticClass(), false, 25.0f, "-5", 0.0f},
                        {"required mascot", Game::Mascot::StaticClass(), true, 20.0f, "-5", 0.0f}};
    ball->set_ballType(Game::BallType::TIME);
    float problemsBefore = Progress("99problems");
    for (const Row& row : rows)
    {
        Enemy& enemy = AddOpponentOf(row.kind, 4.0f, 1, Game::MoveState::NONE);
        enemy.requiredForGoal = row.required;
        StartLevel(LevelState::BALLMOVING);
        clock->gameTime = 30.0f;
        HitWithBall(enemy, 5.0f);
        EXPECT_TRUE(enemy.dead) << row.name;
        EXPECT_NEAR(row.clockAfter, clock->gameTime, 0.05f) << row.name;
        EXPECT_EQ(row.popup, PopupText(enemy)) << row.name;
        EXPECT_FLOAT_EQ(problemsBefore + row.problems, Progress("99problems")) << row.name;
        problemsBefore = Progress("99problems");
        Frame(1.0 / 60.0);
    }
}

TEST_F(EnemyTest, TheFifthBallKillOfOneShotIsALuckyStrikeAndAKillAfterTheLevelEndedCountsNothing)
{
    std::vector<Enemy*> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(&AddOpponent<Enemy>(3.0f + float(i), 1));
    StartLevel(LevelState::BALLMOVING);
    const float before = Progress("luckystrike");
    for (int i = 0; i < 4; ++i)
        HitWithBall(*row[i], 5.0f);
    EXPECT_FLOAT_EQ(before, Progress("luckystrike"));
    HitWithBall(*row[4], 5.0f);
    EXPECT_FLOAT_EQ(before + 1.0f, Progress("luckystrike"));
    EXPECT_EQ(5, int(Enemy::enemysKilledOneShot));
    const float problems = Progress("99problems");
    LevelController::SetState(LevelState::GAMEOVER);
    HitWithBall(*row[5], 5.0f);
    EXPECT_TRUE(row[5]->dead);
    EXPECT_FLOAT_EQ(problems, Progress("99problems"));
    EXPECT_FALSE(row[5]->timePopup->get_activeSelf()) << "no popup once the level is over";
}

TEST_F(EnemyTest, EveryDeathRaisesTheInstanceAndTheClassWideEvent)
{
    Enemy& enemy = AddOpponent<Enemy>(4.0f, 1);
    StartLevel(LevelState::BALLMOVING);
    std::vector<std::string> heard;
    enemy.add_OnDeath(Game::EnemyAction::OfCallable([&](Ref<OrvexEngine::GameObject>) { heard.push_back("own"); }));
    Enemy::add_OnStaticDeath(
        Game::EnemyAction::OfCallable([&](Ref<OrvexEngine::GameObject>) { heard.push_back("crowd"); }));
    HitWithBall(enemy, 5.0f);
    enemy.Die(Vector3(1.0f, 0.0f, 0.0f), Vector3::get_zero());
    EXPECT_EQ((std::vector<std::string>{"own", "crowd"}), heard) << "once only";
}

TEST_F(EnemyTest, HandlersAddedBeforeTheLastAwakeAreDroppedAndTheLevelCountsEveryRequiredOpponent)
{
    int early = 0;
    int late = 0;
    AddOpponent<Enemy>(3.0f);
    Enemy::add_OnCreate(Game::EnemyStateAction::OfCallable([&](bool) { ++early; }));
    AddOpponent<Enemy>(5.0f);
    Enemy& spare = AddOpponent<Game::EnemyHeavy>(7.0f, 2);
    spare.requiredForGoal = false;
    Enemy::add_OnCreate(Game::EnemyStateAction::OfCallable([&](bool) { ++late; }));
    StartLevel(LevelState::IDLE);
    EXPECT_EQ(0, early);
    EXPECT_EQ(3, late);
    EXPECT_EQ(2, level->GetRequiredKills());
}

TEST_F(EnemyTest, AFigureWithoutABodyIsReportedAndStaysWhereItIs)
{
    LogCapture log;
    Enemy& enemy = AddOpponent<Enemy>(4.0f);
    enemy.myFollowPosition = nullptr;
    enemy.get_gameObject()->set_name(ScriptString("Bully"));
    const Vector3 at = enemy.get_transform()->get_position();
    StartLevel(LevelState::IDLE);
    RunFor(0.2);
    bool reported = false;
    for (const std::string& line : log.messages)
        reported |= line.find("The Enemy: Bully has not followPosition GameObject attached. Please fix.") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_NEAR(at.x, enemy.get_transform()->get_position().x, 1e-4f);
}

TEST_F(EnemyTest, TheFigureFollowsItsBodyAndItsHeadIsParkedOffTheField)
{
    Enemy& first = AddOpponent<Enemy>(4.0f);
    Enemy& second = AddOpponent<Enemy>(6.0f);
    for (Enemy* enemy : {&first, &second})
    {
        Ref<OrvexEngine::GameObject> head = New("Head");
        head->get_transform()->set_parent(enemy->get_transform());
        enemy->myHead = head;
    }
    StartLevel(LevelState::IDLE);
    EXPECT_FALSE(first.get_transform()->get_parent()) << "the figure leaves the hierarchy";
    EXPECT_NEAR(-1.0f, first.myHead->get_transform()->get_position().x, 1e-5f);
    EXPECT_NEAR(-2.0f, second.myHead->get_transform()->get_position().x, 1e-5f);
    EXPECT_FALSE(second.myHead->get_transform()->get_parent());
    Ref<OrvexEngine::Transform> body = BodyOf(first).get_transform();
    body->set_position(Vector3(5.0f, body->get_position().y, 0.0f));
    body->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
    Frame(1.0 / 60.0);
    EXPECT_NEAR(5.0f, first.get_transform()->get_position().x, 1e-3f);
    EXPECT_EQ(-1, int(first.get_lookDirection()));
    EXPECT_FLOAT_EQ(-1.0f, first.get_transform()->get_localScale().x);
}
} // namespace
