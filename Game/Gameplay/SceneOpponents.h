#pragma once
// The level's opponents as the level controller and the goal reach them: the scene's
// `Enemy` components of every kind, their keeper, mascots and referees.
#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
class SceneOpponents : public OpponentsLink
{
public:
    EnemyType TypeOf(const Ref<OrvexEngine::MonoBehaviour>& enemy) const override;
    float TimeBonus(EnemyType type) const override;
    void ResetKilledOneShot() override;
    void UpdateArrowStatus(const Ref<OrvexEngine::MonoBehaviour>& enemy, bool hide) override;
    void KeeperDie(const Ref<OrvexEngine::MonoBehaviour>& keeper, OrvexEngine::Vector3 burstVelocity,
                   OrvexEngine::Vector2 burstPoint) override;
    void KeeperUnlockGoal(const Ref<OrvexEngine::MonoBehaviour>& keeper) override;
    void MascotCelebrate(const Ref<OrvexEngine::MonoBehaviour>& mascot) override;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindEnemies() const override;
    Ref<OrvexEngine::MonoBehaviour> FindKeeper() const override;
    // The mascots' animation controllers: they celebrate.
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindMascots() const override;
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindReferees() const override;

    // The one the game uses.
    static SceneOpponents& Shared();
};
} // namespace Game
