#pragma once
// The main menu's highscore popup: two tabs (highscores and achievements) switched by the
// left and right controls, and the buttons of the online leaderboards and achievements,
// shown once the player is logged into the platform game service.
#include "Game/Menus/PopupBase2.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class PopupHighscore : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(PopupHighscore)
public:
    void Start() override;
    void Update();
    // Each tab's own active state is inverted on its own, so two tabs in the same state stay
    // in the same state.
    void SwitchTabs();

    Ref<OrvexEngine::GameObject> tab_highscore;
    Ref<OrvexEngine::GameObject> tab_achievements;
    Ref<OrvexEngine::GameObject> onlineButton_h;
    Ref<OrvexEngine::GameObject> onlineButton_a;
};
} // namespace Game
