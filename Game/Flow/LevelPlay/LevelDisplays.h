#pragma once
// The level controller and the scene's tutorials as the level's displays and the ball choice
// reach them.
#include "Game/Gameplay/LevelDisplaysLink.h"

namespace Game
{
class LevelDisplays : public LevelDisplaysLink
{
public:
    static LevelDisplays& Shared();
    int32_t get_currentPlayerTeam() const override;
    int32_t get_currentEnemyTeam() const override;
    Ref<OrvexEngine::GameObject> get_TopLevelBorder() const override;
    void PauseGame() override;
    void ShowTutorialOncePerSave(const std::string& key) override;
    bool ShowLevelStartTutorial(LevelStartTutorial which) override;
};
} // namespace Game
