#pragma once
// A link button of the social popup: finds its link among the game's social links by its
// key, wears the link's icons and opens its address when released.
#include "Game/Menus/ButtonBase.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace Game
{
class SocialCubeItem;

class SocialButton : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(SocialButton)
public:
    // The first link whose key equals this button's, compared ordinally; none keeps the
    // button's look and an empty address.
    void OnButtonAwake() override;
    void OnButtonUp() override;
    void UpdateButtonInfo(const Ref<SocialCubeItem>& item);

    ScriptString id = ScriptString("");
    ScriptString url = ScriptString("");
};
} // namespace Game
