#pragma once
// The menu controller of the shop teaser's scene: shows the coin display, knows the teaser's
// yes and no buttons, takes the back control as "no", and starts the count towards the next
// shop screen again.
#include <vector>
#include "Game/Menus/MenuControllerParent.h"

namespace Game
{
class PopupShopTeaser;

class PopupTeaserController : public MenuControllerParent
{
    ORVEX_SCRIPT_CLASS_BODY(PopupTeaserController)
public:
    void Awake();
    void Start() override;
    void EnableBackgroundButtons() override;
    void DisableBackgroundButtons() override;
    void MenuRoomStateUpdate() override;
    void GamepadButtonSelectionMenu() override;

    // Yes at 0, no at 1.
    std::vector<Ref<ButtonBase>> backgroundButtons = std::vector<Ref<ButtonBase>>(2);
    Ref<PopupShopTeaser> teaser;

private:
    void SetButtonsState(const std::vector<Ref<ButtonBase>>& buttonArray, bool state);
};
} // namespace Game
