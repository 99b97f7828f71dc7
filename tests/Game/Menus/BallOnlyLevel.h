#pragma once
// A level as a menu or HUD piece sees it when only its ball matters: every other question
// answers "none".
#include <vector>
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Gameplay/PlayerController.h"

namespace menutest
{
class BallOnlyLevel : public Game::LevelPlayLink
{
public:
    Ref<Game::BallBase> get_ball() const override { return ball; }
    int32_t GetCurrentPlayer() const override { return -1; }
    int32_t GetLastPlayerID() const override { return -1; }
    void SetCurrentPlayer(int32_t) override {}
    void ClearCurrentPlayer() override {}
    void DragOnPlayer(int32_t) override {}
    void RemovePlayerFromList(int32_t) override {}
    void ResetBall() override {}
    float get_LevelWidth() const override { return 10.0f; }
    Ref<OrvexEngine::MonoBehaviour> get_keeper() const override { return nullptr; }
    int32_t GetFirstPlayerID() const override { return 0; }
    Ref<Game::PlayerController> get_lastPlayer() const override { return nullptr; }
    std::vector<Ref<Game::PlayerController>> GetAllPlayers() const override { return {}; }
    int32_t GetKillCounter() const override { return 0; }
    int32_t GetRequiredKills() const override { return 0; }
    bool GetGoalUnlocked() const override { return false; }
    void AddKill(const Ref<OrvexEngine::MonoBehaviour>&) override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> get_referees() const override { return {}; }
    void RemoveRefereeFromList(const Ref<OrvexEngine::MonoBehaviour>&) override {}
    int32_t GetEnemyCount() const override { return 0; }
    int32_t AddEnemyHeadTransform() override { return 0; }
    void AddCoin() override {}
    Ref<Game::BallBase> ball;
};
} // namespace menutest
