#pragma once
// The main menu's highscore button: opens the game's own highscore popup, and can wear the
// platform game service's icons instead of its own.
#include "Game/Menus/ButtonBase.h"

namespace Game
{
class ButtonLocalHighscore : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonLocalHighscore)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void OnButtonUpdate() override;
    void OnDestroy();
    void GamepadButtonUp();
    void ChangeSpritesToGPGS(bool useServiceIcons);
    void LoggedInSocialGaming() {}
    void LoggedOutSocialGaming() {}

    Ref<OrvexEngine::Sprite> spriteGPGSSelected;
    Ref<OrvexEngine::Sprite> spriteGPGSUnselected;
    Ref<OrvexEngine::Sprite> genericSelected;
    Ref<OrvexEngine::Sprite> genericUnselected;
    bool isLoggedIntoSocialGaming = false;
    bool checkedForSocialGaming = false;

private:
    bool m_Subscribed = false;
};
} // namespace Game
