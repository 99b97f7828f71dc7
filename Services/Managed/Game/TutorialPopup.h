#pragma once
// The tutorial popup of the menus' popup stack: the entry's picture and localised text, laid
// out by the entry's text size, width and offset, and a close button that may come in late.
// MenuTutorialPopup hands the level's tutorial controller the popup of the current menu
// controller.
#include "Game/Flow/LevelPlay/TutorialController.h"
#include "Game/Menus/PopupBase2.h"

class TweenScale;

namespace OrvexEngine
{
class SpriteRenderer;
}

namespace Game
{
class MenuControllerParent;
class TBLocalize;

class TutorialPopup : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(TutorialPopup)
public:
    static constexpr float kDefaultTextScale = 0.622235f;
    static constexpr float kDefaultTextWidth = 16.1f;

    // Finds "Panel/CloseContainer", "Panel/InfoGraphic" and "Panel/Label"; logs a missing one.
    void Awake();
    void Update();
    // Null (a key without entry) blanks the picture and the text and lets the popup close.
    // Before the popup's first activation it finds its parts first.
    void SetContent(const Tutorial* tutorial);
    void ShowCloseButton(bool immediate);
    bool get_canBeClosed() const { return closeTimer == 0.0f; }

    Ref<TBLocalize> infoLabel;
    Ref<OrvexEngine::SpriteRenderer> infoGraphicRenderer;
    Ref<TweenScale> closeContainer;
    // An entry with a delay of its own gets this one.
    float closeButtonDelay = 1.0f;
    float closeTimer = 0.0f;
};

class MenuTutorialPopup : public TutorialPopupLink
{
public:
    static MenuTutorialPopup& Shared();
    void SetContent(const Tutorial* tutorial) override;
    // The known popup, else the one the current menu controller made for its tutorial slot;
    // a new menu controller (a new scene) is asked again.
    Ref<TutorialPopup> get_tutorialPopup();
    void set_tutorialPopup(const Ref<TutorialPopup>& popup);

private:
    Ref<TutorialPopup> tutorialPopup;
    Ref<MenuControllerParent> tutorialPopupOwner;
};
} // namespace Game
