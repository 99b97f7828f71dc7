// Spikes: the ball is spiked only while the level runs; opponents and footballers die on them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/PlayerController.h"
#include "Game/Gameplay/SpikeCollision.h"
#include "OpponentTestSupport.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

class SpikeTest : public leveltest::OpponentTest
{
protected:
    Game::SpikeCollision& AddSpikes(float x)
    {
        Ref<GameObject> object = New("Spikes");
        made.push_back(object);
        object->get_transform()->set_position(Vector3(x, 0.5f, 0.0f));
        Ref<Game::SpikeCollision> spikes = object->AddComponent<Game::SpikeCollision>();
        Frame(1.0 / 60.0);
        return *spikes;
    }
};

TEST_F(SpikeTest, TheBallIsSpikedOnlyWhileTheLevelRuns)
{
    const struct
    {
        Game::LevelState state;
        bool spiked;
    } rows[] = {
        {Game::LevelState::IDLE, true},
        {Game::LevelState::GAMEOVER, false},
        {Game::LevelState::GOAL, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.state));
        NewLevel();
        StartLevel(row.state);
        Game::SpikeCollision& spikes = AddSpikes(3.0f);
        spikes.HandleHit(ballObject);
        EXPECT_EQ(row.spiked, ball->wasSpiked);
    }
}

TEST_F(SpikeTest, AnOpponentBurstsUpwardsAndMindTheGapIsReached)
{
    StartLevel();
    Game::Enemy& enemy = AddOpponent<Game::Enemy>(3.0f);
    Frame(1.0 / 60.0);
    Game::SpikeCollision& spikes = AddSpikes(3.0f);
    ASSERT_FALSE(enemy.dead);
    spikes.HandleHit(enemy.get_gameObject());
    EXPECT_TRUE(enemy.dead);
    EXPECT_FLOAT_EQ(1.0f, Progress("mindthegap"));
}

TEST_F(SpikeTest, AFootballerDies)
{
    StartLevel();
    Game::PlayerController& footballer = AddFootballer(-2.0f);
    Game::SpikeCollision& spikes = AddSpikes(-2.0f);
    std::vector<std::string> died;
    const Game::PlayerAction::Handler heard = Game::PlayerAction::OfCallable(
        [&](Ref<GameObject> who) { died.push_back(std::string(who->get_name().View())); });
    Game::PlayerController::add_OnDeath(heard);
    spikes.HandleHit(footballer.get_transform()->get_parent()->get_gameObject());
    Game::PlayerController::remove_OnDeath(heard);
    EXPECT_EQ(std::vector<std::string>{"Player"}, died);

    // Anything else is left alone.
    Ref<GameObject> other = New("Other");
    spikes.HandleHit(other);
    spikes.HandleHit(nullptr);
}
} // namespace
