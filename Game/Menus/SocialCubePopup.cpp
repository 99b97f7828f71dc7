#include "Game/Menus/SocialCubePopup.h"
#include "Game/Menus/SocialButton.h"
#include "Game/Menus/SocialCube.h"
#include "Game/Menus/SocialCubeItem.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void SocialCubePopup::Start()
{
    const ScriptArray<Ref<SocialCubeItem>> links = SocialCube::GetAllSocialItems();
    const int32_t count = links.IsNull() ? 0 : links.Length();
    Ref<OrvexEngine::Transform> own = get_transform();
    for (int32_t i = 0; socialButtonTemplate && i < count; ++i)
    {
        const OrvexEngine::Vector3 offset =
            OrvexEngine::Vector3::get_right() * ((float(i) - float(count) / 2.0f) * ITEM_SEPERATION);
        Ref<OrvexEngine::GameObject> copy = CastObject<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
            socialButtonTemplate, own->get_position() + offset, OrvexEngine::Quaternion::get_identity()));
        if (!copy)
            continue;
        copy->get_transform()->set_parent(own);
        // Every copy would otherwise find the template's own link by the template's key.
        Ref<SocialButton> button = copy->GetComponent<SocialButton>();
        const Ref<SocialCubeItem> link = links.Get(i);
        if (button && link)
        {
            button->id = link->id;
            button->UpdateButtonInfo(link);
        }
    }
    PopupBase2::Start();
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::SocialCubePopup;
ORVEX_SCRIPT_CLASS(SocialCubePopup, kGameImageName, "", "SocialCubePopup", Game::PopupBase2, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(socialButtonTemplate);
}
