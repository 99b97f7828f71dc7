#pragma once
// What the level's small displays and the ball choice use of the level controller above
// them: the two teams, the top border, the level pause, the once-per-save tutorials and the
// scene's level-start tutorials. None set means there is no level: the displays keep what
// the scene gave them and no tutorial shows.
#include <cstdint>
#include <string>
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
enum class LevelStartTutorial : int32_t
{
    HEAVY = 0,
    MASCOT = 1,
    SEVENTH = 2,
};

class LevelDisplaysLink
{
public:
    virtual ~LevelDisplaysLink() = default;
    virtual int32_t get_currentPlayerTeam() const = 0;
    virtual int32_t get_currentEnemyTeam() const = 0;
    virtual Ref<OrvexEngine::GameObject> get_TopLevelBorder() const = 0;
    virtual void PauseGame() = 0;
    // Counts the key's showings in the save; only the first one shows the tutorial.
    virtual void ShowTutorialOncePerSave(const std::string& key) = 0;
    // The scene's tutorial component of that kind shows; false when the scene has none.
    virtual bool ShowLevelStartTutorial(LevelStartTutorial which) = 0;
    static LevelDisplaysLink* current;
};
} // namespace Game
