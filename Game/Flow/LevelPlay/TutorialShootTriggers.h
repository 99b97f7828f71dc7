#pragma once
// The first levels' shooting tutorials: shoot the opponents at the first chance to aim,
// shoot the goal once the required opponents are out, and shoot the opponents again when
// the ball hits the keeper while the goal is still locked.
#include "Game/Flow/LevelPlay/TutorialTriggers.h"

namespace Game
{
// Only the keeper's reminder.
class Tutorial_2 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_2)
public:
    void Start();
    void OnDestroy();
    // The keeper's class-wide hit event.
    void OnKeeperGotShot(bool goalWasUnlocked);
    void ShowShootThePlayers();
};

class Tutorial_1 : public TutorialBase
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial_1)
public:
    void Awake();
    void Start();
    void OnDestroy();
    void Update();
    void OnKeeperGotShot(bool goalWasUnlocked);
    void ShowShootThePlayers();
    void ShowShootTheGoal();

    // Each once per level.
    bool showedShotTutorial = false;
    bool showedGoalTutorial = false;
};
} // namespace Game
