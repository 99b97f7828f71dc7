#pragma once
// The power-up tutorials as the pick-ups reach them: the scene's Tutorial_4 and Tutorial_5.
#include "Game/Gameplay/GameplayNeighbours.h"

namespace Game
{
class SceneTutorials : public PowerUpTutorialLink
{
public:
    static SceneTutorials& Shared();
    void ShowPowerUpTutorial(PowerUpType type) override;
};
} // namespace Game
