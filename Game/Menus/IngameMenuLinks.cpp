#include "Game/Menus/IngameMenuLinks.h"
#include "Game/Effects/SnapView.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/ButtonHolder.h"
#include "Game/Menus/HUDAchievementDisplay.h"
#include "Game/Menus/HUDPanel.h"
#include "Game/Menus/HUDScore.h"
#include "Game/Menus/IngameMenuController.h"
#include "Game/Menus/OverlayController.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
const Ref<IngameMenuController>& Level()
{
    return IngameMenuController::instance;
}

class MenusBinding final : public MenusLink
{
public:
    // Outside a level there is no in-level menu: its state reads as playing.
    IngameMenuState get_currentIngameMenuState() const override
    {
        return Level() ? IngameMenuController::get_currentIngameMenuState() : IngameMenuState::NONE;
    }
    void SetMenuState(IngameMenuState state) override { IngameMenuController::SetMenuState(state); }
    void TimeWobble(bool gain) override
    {
        if (Ref<HUDScore> score = OrvexEngine::Object::FindObjectOfType<HUDScore>())
        {
            score->greenWobble = gain;
            score->TimeWobble();
        }
    }
    void DisplayAchievement(const AchievementSaveData& achievement) override
    {
        if (HUDAchievementDisplay::instance)
            HUDAchievementDisplay::instance->DisplayAchievement(achievement);
    }
    void ShowPopup(int32_t popup) override
    {
        if (MenuControllerParent::currentMenuController)
            MenuControllerParent::currentMenuController->ShowPopup(MenuPopup(popup), true);
    }
    void SetButtonsAllowed(bool allowed) override { ButtonBase::set_buttonsAllowed(allowed); }
    void SetOverlayEnabled(bool enabled) override { OverlayController::SetOverlayEnabled(enabled); }
    void InitButtonHolders() override
    {
        ScriptArray<Ref<ButtonHolder>> holders = OrvexEngine::Object::FindObjectsOfType<ButtonHolder>();
        for (int32_t i = 0; i < holders.Length(); ++i)
            holders.Get(i)->Init();
    }
    bool get_currentlySnapped() const override { return SnapView::currentlySnapped; }
    void SetIngameHUDVisibility(bool visible) override
    {
        if (HUDPanel::Instance)
            HUDPanel::SetVisible(visible, true);
    }
    void MoveInCoinDisplay() override
    {
        Ref<OrvexEngine::GameObject> coins = OrvexEngine::GameObject::Find("CoinDisplay");
        if (!coins)
            return;
        ScriptArray<Ref<HUDElement>> elements = coins->GetComponentsInChildren<HUDElement>();
        for (int32_t i = 0; i < elements.Length(); ++i)
            elements.Get(i)->MoveIn();
    }
};

class IngameMenuBinding final : public IngameMenuLink
{
public:
    void StartNewRecordIn() override
    {
        if (Level())
            Level()->StartNewRecordIn();
    }
    void StartNewChapterIn() override
    {
        if (Level())
            Level()->StartNewChapterIn();
    }
    void CloseExtraTime() override
    {
        if (Level())
            Level()->CloseExtraTime();
    }
    void HideAll() override { IngameMenuController::HideAll(); }
    void SetLevelLostTriggers() override
    {
        if (Level())
            Level()->SetLevelLostTriggers();
    }
    bool ExtraTimePanelActive() const override
    {
        return Level() && Level()->ExtraTimePanel && Level()->ExtraTimePanel->get_activeInHierarchy();
    }
    void SetHudVisible(bool visible, bool includeCoinDisplay) override
    {
        if (HUDPanel::Instance)
            HUDPanel::SetVisible(visible, includeCoinDisplay);
    }
    bool get_inTransition() const override { return MenuControllerParent::get_inTransition(); }
    int32_t get_currentPopupOpened() const override { return int32_t(MenuControllerParent::get_currentPopupOpened()); }
    void SetBuyButtonEnabled(bool enabled) override
    {
        if (!Level())
            return;
        for (const Ref<ButtonBase>& button : Level()->buttonsExtraTime)
            if (button)
                button->setEnabled(enabled);
    }
};
} // namespace

MenusLink& MenusOfGame()
{
    static MenusBinding binding;
    return binding;
}

IngameMenuLink& IngameMenuOfLevel()
{
    static IngameMenuBinding binding;
    return binding;
}
} // namespace Game
