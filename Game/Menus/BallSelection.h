#pragma once
// The row of ball buttons on the versus screen: the player picks the ball for the level, an
// information panel names it, the start button appears after the first choice, and
// confirming pays for the ball (a ball type's first use is free), hands it to the level and
// starts play, with the ball's tutorial the first time and the level's start tutorials.
#include <cstdint>
#include "Game/Flow/Outfit.h"
#include "Game/Menus/ButtonBase.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"

class CCText;
class TweenScale;

namespace Game
{
class BallSelection;
class VSPopup;

class BallShopButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(BallShopButton)
public:
    void OnButtonAwake() override;
    void OnButtonUp() override;
    void OnButtonGamepadOrKeyboardSelect() override;
    void SetBallSelect(bool select);

    Ref<OrvexEngine::Sprite> selectedBallShopButtonSprite;
    Ref<OrvexEngine::Sprite> normalBallShopButtonSprite;
    BallType myBallType = BallType::NORMAL;
    // Coins; 0 while the ball type is still free.
    int32_t ballPrice = 0;
    Ref<CCText> priceText;
    Ref<OrvexEngine::GameObject> coinIndicatorObject;
    Ref<BallSelection> selection;
};

class BallSelection : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(BallSelection)
public:
    void Start();
    void Update();
    void SetSelection(const Ref<BallShopButton>& ballShopButton);
    // ArgumentOutOfRangeException outside the row.
    void SetSelection(int32_t buttonId);
    // Pays for the chosen ball and starts the level; too few coins open the not-enough-money popup.
    void SelectBall();
    Ref<BallShopButton> get_currentSelectedButton() const { return currentSelectedButton; }
    void BallInfoPanelScaleIn();
    void BallInfoPanelScaleOut();
    void ShowBallTutorialPopup(const Ref<BallShopButton>& button);
    void ShowLevelStartTutorials();

    ScriptArray<Ref<BallShopButton>> shopButtons;
    Ref<OrvexEngine::GameObject> playButton;
    Ref<OrvexEngine::GameObject> ballInfoPanel;
    Ref<OrvexEngine::AudioClip> lockedSound;
    Ref<VSPopup> popup;
    bool playButtonShown = false;
    bool triggerShowPlayButton = false;
    Ref<OrvexEngine::GameObject> ballInfoPanel_textDeception;
    Ref<OrvexEngine::GameObject> ballInfoPanel_textTime;
    Ref<OrvexEngine::GameObject> ballInfoPanel_normalBall;
    Ref<OrvexEngine::GameObject> ballInfoPanel_textSelect;
    Ref<TweenScale> ballInfoPanelScale;
    float ballInfoPanelScale_defaultDuration = 0.0f;
    Ref<BallShopButton> currentSelectedButton;
};
} // namespace Game
