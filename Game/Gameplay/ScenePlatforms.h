#pragma once
// The platforms an opponent lands on as the scene has them: a balancing platform counts its
// weight, a moving platform carries it; and the level's heavy tutorial, when it has one.
#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
class ScenePlatforms : public OpponentPlatformsLink
{
public:
    void RegisterOnBalancePlatform(const Ref<OrvexEngine::GameObject>& platform,
                                   const Ref<OrvexEngine::GameObject>& body) override;
    void RegisterOnMovingPlatform(const Ref<OrvexEngine::GameObject>& platform,
                                  const Ref<OrvexEngine::GameObject>& body) override;
    void ShowHeavyTutorial() override;

    // The one the game uses.
    static ScenePlatforms& Shared();
};
} // namespace Game
