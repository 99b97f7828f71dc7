#include "Game/Menus/MenuControls.h"
#include "Game/Input/InputNeighbours.h"
#include "Game/Menus/ButtonBase.h"
#include "Game/Menus/MenuControllerParent.h"

namespace Game
{
namespace
{
class Controls final : public MenuControlsLink
{
public:
    bool get_buttonsAllowed() const override { return ButtonBase::get_buttonsAllowed(); }
    bool HasCurrentMenuController() const override { return bool(MenuControllerParent::currentMenuController); }
    void ShowGamepadInfoPopup() override
    {
        if (MenuControllerParent::currentMenuController)
            MenuControllerParent::currentMenuController->ShowPopup(MenuPopup::GAMEPADINFO, true);
    }
};
} // namespace

MenuControlsLink& MenuControls()
{
    static Controls controls;
    return controls;
}
} // namespace Game
