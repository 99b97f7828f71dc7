#include "Game/Menus/SocialButton.h"
#include "Game/Menus/SocialCube.h"
#include "Game/Menus/SocialCubeItem.h"
#include "ScriptAPI/Application.h"

namespace Game
{
void SocialButton::OnButtonAwake()
{
    const ScriptArray<Ref<SocialCubeItem>> links = SocialCube::GetAllSocialItems();
    const int32_t count = links.IsNull() ? 0 : links.Length();
    for (int32_t i = 0; i < count; ++i)
    {
        const Ref<SocialCubeItem> item = links.Get(i);
        if (item && item->id.View() == id.View())
        {
            UpdateButtonInfo(item);
            return;
        }
    }
}

void SocialButton::OnButtonUp()
{
    OrvexEngine::Application::OpenURL(url);
}

void SocialButton::UpdateButtonInfo(const Ref<SocialCubeItem>& item)
{
    if (!item)
        return;
    ChangeButtonIconSelected(item->selectedIcon);
    ChangeButtonIconUnselected(item->unselectedIcon);
    url = item->url;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::SocialButton;
ORVEX_SCRIPT_CLASS(SocialButton, kGameImageName, "", "SocialButton", Game::ButtonBase, kTypeAttributePublic)
{
    ORVEX_METHOD(UpdateButtonInfo);
    ORVEX_FIELD(id);
}
