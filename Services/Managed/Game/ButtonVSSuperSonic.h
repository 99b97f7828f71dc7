#pragma once
// The tap target of the rewarded-video offer: runs the delegate the scene points at (the
// holder's OnSupersonicButtonPressed) and takes one tap only.
#include "Game/Menus/ButtonBase.h"

class EventDelegate;

namespace Game
{
class ButtonVSSuperSonic : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonVSSuperSonic)
public:
    void OnButtonStart() override;
    void OnButtonUp() override;

    Ref<EventDelegate> CallOnButtonClick;
};
} // namespace Game
