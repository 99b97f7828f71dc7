#pragma once
// The popup the teaser's Yes opens when the coins do not suffice: free coins once for liking
// the game's page, the way into the coin shop, and closing.
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/PopupBase2.h"
#include "Game/Menus/ScreenButtons.h"

class CCText;

namespace Game
{
class TweenPositioningScript;

class NEM_Script : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(NEM_Script)
public:
    void Start() override;
    // On the game's second start only, the popup also slides to the middle of the screen.
    void Hide() override;
    void OnTweenPositionFinished();

    Ref<TweenPositioningScript> posTween;
};

class NEM_package : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(NEM_package)
public:
    void OnEnable();
    void OnButtonStart() override;
    void OnButtonUp() override;

    bool facebookUsed = false;
    Ref<CCText> facebookText;
    Ref<OrvexEngine::GameObject> textPreis;
    Ref<OrvexEngine::GameObject> LeftB_standard;
    Ref<OrvexEngine::GameObject> LeftB_free;

private:
    void ShowFaces(bool liked);
    bool IsLeftButton() const;
};

class NEM_ShopButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(NEM_ShopButton)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;
    void OnButtonUpdate() override {}
};

class NEM_Close : public ButtonClosePopup2
{
    ORVEX_SCRIPT_CLASS_BODY(NEM_Close)
public:
    void OnButtonStart() override {}
    void OnButtonUp() override { ButtonClosePopup2::OnButtonUp(); }
};
} // namespace Game
