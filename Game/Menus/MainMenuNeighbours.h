#pragma once
// What the main menu's flow uses of the other parts of the game, through links the menu
// tests fill with doubles: the screen fade and the figures' follow script (the game's effects),
// the analytics view and the interstitial flag (the online services), and the chapter items,
// team flags and jersey shop buttons of the carousels. None set means the neighbour is not
// there: no fade (screens change at once), no view reported, every chapter open.
#include "Platform/ScriptingRuntime/Ref.h"

namespace OrvexEngine
{
class Behaviour;
class GameObject;
} // namespace OrvexEngine

namespace Game
{
class TweenAlphaSprite;

class MainMenuEffectsLink
{
public:
    virtual ~MainMenuEffectsLink() = default;
    // The fade overlay's tween; null while there is no fade.
    virtual Ref<TweenAlphaSprite> FadeTween() = 0;
    virtual void FadeOut(float duration) = 0;
    virtual void FadeIn(float duration) = 0;
    virtual void SetFadeValue(float value) = 0;
    // The follow-position script of the figures' holder; null when it has none.
    virtual Ref<OrvexEngine::Behaviour> FollowPositionOf(const Ref<OrvexEngine::GameObject>& holder) = 0;
    static MainMenuEffectsLink* current;
};

class MainMenuServicesLink
{
public:
    virtual ~MainMenuServicesLink() = default;
    virtual void EnterView(const char* view, const char* module) = 0;
    virtual void SetInterstitialCanBeShownInNextLoadingScreen(bool value) = 0;
    static MainMenuServicesLink* current;
};

// The item scripts of the team, jersey and chapter carousels.
class MainMenuItemsLink
{
public:
    virtual ~MainMenuItemsLink() = default;
    virtual bool IsChapterLocked(const Ref<OrvexEngine::GameObject>& chapterItem) = 0;
    virtual void PlayLockedSound(const Ref<OrvexEngine::GameObject>& chapterItem) = 0;
    // The click flag of a team flag or chapter item.
    virtual void SetClickable(const Ref<OrvexEngine::GameObject>& item, bool clickable) = 0;
    // Buys or chooses the jersey: the first jersey shop button in the item's hierarchy.
    virtual void ClickJerseyShopButton(const Ref<OrvexEngine::GameObject>& jerseyItem) = 0;
    static MainMenuItemsLink* current;
};
} // namespace Game
