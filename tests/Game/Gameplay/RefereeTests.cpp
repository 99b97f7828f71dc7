// The referee: his view line, the red card for a kill he sees, the yellow card and the
// spiked ball for a ball on him, and his knock-out lifting the bans.
#include <gtest/gtest.h>
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/EnemyFollowPosition.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/Referee.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace
{
using Game::Enemy;
using Game::LevelController;
using Game::LevelState;
using Game::PowerUpType;
using Game::Referee;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class RefereeTest : public leveltest::OpponentTest
{
protected:
    // The referee at x 4 facing right, watching the opponents' layer; two footballers,
    // the play started by the first and last touched by the second.
    void Arrange(float opponentX = 7.0f)
    {
        referee = &AddOpponent<Referee>(4.0f, 1);
        referee->enemyLayers = 1 << kEnemyLayer;
        referee->lookAtBall = false;
        // Tall enough for the view line one unit up.
        opponent = &AddOpponent<Enemy>(opponentX, 1);
        opponent->GetComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.8f, 2.4f));
        // On his right beyond his view: turning to them keeps him facing the opponents.
        AddFootballer(11.0f, 0.5f);
        AddFootballer(12.5f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
        level->SetCurrentPlayer(0);
        level->SetCurrentPlayer(1);
        Frame(1.0 / 60.0);
    }
    bool Card(const char* card) const { return referee->refereeAnimator->GetBool(card); }
    int Bans() const { return int(std::count(cameras.calls.begin(), cameras.calls.end(), "Referee")); }
    int Seen(const Enemy& enemy) const
    {
        int seen = 0;
        for (int32_t i = 0; i < referee->hit.Length(); ++i)
        {
            Ref<OrvexEngine::Transform> t = referee->hit.Get(i).get_transform();
            seen += t && t->GetComponent<Enemy>().Get() == &enemy;
        }
        return seen;
    }
    Referee* referee = nullptr;
    Enemy* opponent = nullptr;
};

TEST_F(RefereeTest, TheViewLineReachesFiveUnitsAheadOneUnitUp)
{
    struct Row
    {
        float opponentX;
        bool seen;
    };
    // The opponent's box is 0.8 wide: its near edge at x - 0.4.
    const Row rows[] = {{6.0f, true}, {9.35f, true}, {9.45f, false}};
    for (const Row& row : rows)
    {
        Arrange(row.opponentX);
        EXPECT_EQ(row.seen ? 1 : 0, Seen(*opponent)) << row.opponentX;
        for (int32_t i = 0; i < referee->hit.Length(); ++i)
        {
            const OrvexEngine::RaycastHit2D& seen = referee->hit.Get(i);
            if (!seen.get_transform() || seen.get_transform()->GetComponent<Enemy>().Get() != opponent)
                continue;
            const Vector3 at = referee->get_transform()->get_position();
            EXPECT_NEAR(at.y + 1.0f, seen.get_point().y, 0.02f) << "the body settles on the ground";
            EXPECT_NEAR(row.opponentX - 0.4f, seen.get_point().x, 1e-3f);
        }
        // Turned about, he sees nothing on that side.
        BodyOf(*referee).get_transform()->set_localScale(Vector3(-1.0f, 1.0f, 1.0f));
        // The figure takes the body's facing after its own Update.
        RunFor(2.0 / 60.0);
        EXPECT_EQ(0, Seen(*opponent));
        NewLevel();
    }
}

TEST_F(RefereeTest, AKillHeSeesBansTheLastFootballerUnlessTheStarterPlayedItOrTheBallDeceives)
{
    struct Row
    {
        const char* name;
        bool sameFootballer;
        Game::BallType ballType;
        int bans;
    };
    const Row rows[] = {{"another footballer", false, Game::BallType::NORMAL, 1},
                        {"the starter alone", true, Game::BallType::NORMAL, 0},
                        {"deception ball", false, Game::BallType::DECEPTION, 0}};
    for (const Row& row : rows)
    {
        Arrange();
        ball->set_ballType(row.ballType);
        if (row.sameFootballer)
            level->SetCurrentPlayer(0);
        HitWithBall(*opponent, 5.0f);
        EXPECT_TRUE(opponent->dead) << row.name;
        EXPECT_EQ(row.bans, Bans()) << row.name;
        EXPECT_EQ(row.bans == 1, Card("redCard")) << row.name;
        if (row.bans == 1)
        {
            EXPECT_FLOAT_EQ(10.0f, referee->hitAnimationTimer) << "he stands for the red card";
            EXPECT_EQ((std::vector<std::string>{"SwitchCameraType 2"}), hud.calls);
        }
        NewLevel();
    }
}

TEST_F(RefereeTest, ASecondKillWhileTheRedCardIsUpDoesNotBanAgain)
{
    Arrange();
    Enemy& second = AddOpponent<Enemy>(8.0f, 1);
    second.GetComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.8f, 2.4f));
    RunFor(0.05);
    HitWithBall(*opponent, 5.0f);
    RunFor(0.05);
    ASSERT_EQ(1, Seen(second));
    HitWithBall(second, 5.0f);
    EXPECT_TRUE(second.dead);
    EXPECT_EQ(1, Bans());
}

TEST_F(RefereeTest, WhenEveryFootballerLeftPlayNobodyIsBannedAndNoCloseUpStarts)
{
    Arrange();
    level->RemovePlayerFromList(0);
    level->RemovePlayerFromList(1);
    HitWithBall(*opponent, 5.0f);
    EXPECT_TRUE(opponent->dead);
    EXPECT_EQ(0, Bans());
    EXPECT_FALSE(Card("redCard"));
    EXPECT_TRUE(hud.calls.empty());
}

TEST_F(RefereeTest, ABallOnHimBringsTheYellowCardAndAPlainOneIsSpiked)
{
    struct Row
    {
        PowerUpType powerUp;
        bool spiked;
    };
    const Row rows[] = {{PowerUpType::T_POWERUP_NONE, true}, {PowerUpType::T_POWERUP_INVINCIBILITY, false}};
    for (const Row& row : rows)
    {
        Arrange();
        HitWithBall(*referee, 5.0f, row.powerUp);
        EXPECT_FALSE(referee->dead);
        EXPECT_TRUE(Card("yellowCard"));
        EXPECT_EQ(row.spiked, ball->ballIsSpiked);
        EXPECT_EQ(row.spiked, referee->hitAnimationRunning);
        if (row.spiked)
        {
            EXPECT_FLOAT_EQ(4.6f, referee->hitAnimationTimer);
        }
        EXPECT_FALSE(referee->get_shouldLookAtBall() && referee->lookAtBall) << "a card stops him turning";
        NewLevel();
    }
}

TEST_F(RefereeTest, ADestructionBallOrAStoneKnocksHimOutAndLiftsTheBans)
{
    for (bool stone : {false, true})
    {
        Arrange();
        HitWithBall(*opponent, 5.0f);
        ASSERT_TRUE(cameras.refereeActive);
        const float before = Progress("ownrules");
        RunFor(0.05);
        if (stone)
            HitWithStone(*referee);
        else
            HitWithBall(*referee, 5.0f, PowerUpType::T_POWERUP_DESTRUCTION);
        EXPECT_TRUE(referee->dead);
        EXPECT_TRUE(referee->GetComponent<OrvexEngine::BoxCollider2D>()->get_isTrigger());
        EXPECT_FLOAT_EQ(before + 1.0f, Progress("ownrules"));
        EXPECT_EQ("RefereeEnd", cameras.calls.back()) << "the close-up ends";
        EXPECT_TRUE(level->referees.empty());
        NewLevel();
    }
}

TEST_F(RefereeTest, FiveRefereeKillsCompleteOwnRules)
{
    std::vector<Referee*> referees;
    for (int i = 0; i < 5; ++i)
        referees.push_back(&AddOpponent<Referee>(3.0f + float(i), 1));
    StartLevel(LevelState::BALLMOVING);
    for (Referee* one : referees)
        HitWithStone(*one);
    EXPECT_FLOAT_EQ(5.0f, Progress("ownrules"));
}
} // namespace
