#pragma once
// The social popup: one link button per social link, side by side along the world right
// axis, one unit apart around the popup's centre. Each copy of the button template is given
// its own link.
#include "Game/Menus/PopupBase2.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
class SocialCubePopup : public PopupBase2
{
    ORVEX_SCRIPT_CLASS_BODY(SocialCubePopup)
public:
    static constexpr float ITEM_SEPERATION = 1.0f;

    void Start() override;

    Ref<OrvexEngine::GameObject> socialButtonTemplate;
};
} // namespace Game
