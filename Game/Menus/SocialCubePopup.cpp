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
        // The copy takes its place and size in the popup's own frame: the popup's opening
        // tween may have it at scale 0 now, which would put a copy parented where it stands
        // at an infinite distance.
        Ref<OrvexEngine::Transform> placed = copy->get_transform();
        placed->set_parent(own);
        placed->set_localPosition(own->InverseTransformDirection(offset));
        placed->set_rotation(OrvexEngine::Quaternion::get_identity());
        placed->set_localScale(socialButtonTemplate->get_transform()->get_localScale());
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
