#pragma once
// The buttons of the platform game service's leaderboards and achievements. A press while
// logged in syncs the local and online data and opens the view at once; logged out, it asks
// for a log-in and opens the view when the log-in succeeds (no sync on that path). A failed
// log-in, or the button's end, removes what it waited with.
#include "Game/Menus/ButtonBase.h"

namespace Game
{
// References to the four buttons of the online area; no behaviour.
class OnlineButtons_Highscore_ACH : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(OnlineButtons_Highscore_ACH)
public:
    Ref<OrvexEngine::GameObject> buttonHighscore;
    Ref<OrvexEngine::GameObject> buttonAchievement;
    Ref<OrvexEngine::GameObject> buttonOnlineHighscore;
    Ref<OrvexEngine::GameObject> buttonOnlineAchievement;
};

class ButtonSocialOnline : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonSocialOnline)
public:
    void OnButtonAwake() override { ButtonBase::OnButtonAwake(); }
    void OnButtonUp() override;
    // Only when an online sync is available: leaderboards, then achievements both ways.
    static void SyncOnlineData();
    void StartWindowAction();
    void RegisterLoginDelegates();
    void OpenRequestedWindowAfterLogin();
    void UnregisterLoginDelegates();
    void OnDestroy();
    virtual void OpenWindowAction() = 0;

    bool loggedIntoSocialGaming = false;
    bool loginDelegatesRegistered = false;
};

// Both online buttons wear other icons, set when they are enabled.
class ButtonSocialOnlineAchievements : public ButtonSocialOnline
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonSocialOnlineAchievements)
public:
    void OnEnable();
    void OpenWindowAction() override;

    Ref<OrvexEngine::Sprite> OtherIconUnselected;
    Ref<OrvexEngine::Sprite> OtherIconSelected;
};

class ButtonSocialOnlineHighscore : public ButtonSocialOnline
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonSocialOnlineHighscore)
public:
    void OnEnable();
    // The leaderboard of the current chapter and level.
    void OpenWindowAction() override;

    Ref<OrvexEngine::Sprite> OtherIconUnselected;
    Ref<OrvexEngine::Sprite> OtherIconSelected;
};
} // namespace Game
