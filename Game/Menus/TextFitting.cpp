#include "Game/Menus/TextFitting.h"
#include "Game/Input/ScreenInfo.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/Renderer.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector3;

void TextScaling::Start()
{
    const float screenWidth = ScreenInfo::GetScreenWidth();
    const float textWidth = get_gameObject()->GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size().x;
    Ref<OrvexEngine::Transform> own = get_transform();
    const float k = screenWidth * sizeX / textWidth;
    const float scale = own->get_localScale().x * k;
    own->set_localScale(Vector3(scale, scale, 1.0f));
}

void TextWithIcon::UpdatePosition()
{
    textMesh->get_mesh()->RecalculateBounds();
    Ref<OrvexEngine::GameObject> text = textMesh->get_gameObject();
    const float textWidth = text->GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size().x;
    const float iconWidth = iconNextToText->GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size().x;
    const float total = textWidth + iconWidth - kOverlap;
    Ref<OrvexEngine::Transform> textTransform = text->get_transform();
    textTransform->set_localPosition(Vector3(-total / 2.0f, textTransform->get_localPosition().y, 0.0f));
    Ref<OrvexEngine::Transform> icon = iconNextToText->get_transform();
    icon->set_position(Vector3(textTransform->get_position().x + textWidth + iconWidth / 2.0f - kOverlap,
                               icon->get_position().y, 0.0f));
}

void FitTextBoxToSprite::Start()
{
    ccText = get_gameObject()->GetComponent<CCText>();
}

void FitTextBoxToSprite::FitToSprite()
{
    Ref<OrvexEngine::Mesh> mesh = ccText->get_Mesh();
    mesh->RecalculateBounds();
    const float halfWidth = mesh->get_bounds().get_extents().x;
    Ref<OrvexEngine::Transform> own = get_transform();
    float candidate = 1.0f;
    while (halfWidth * own->get_localScale().x + margin > maxSize.x)
    {
        // A box narrower than the margin fits no text: stop at the last step above 0.
        if (precision <= 0.0f || candidate - precision < precision * 0.5f)
            break;
        candidate -= precision;
        own->set_localScale(Vector3(candidate, candidate, 1.0f));
    }
}
} // namespace Game

using Game::FitTextBoxToSprite;
using Game::TextScaling;
using Game::TextWithIcon;
ORVEX_SCRIPT_CLASS(TextScaling, kGameImageName, "", "TextScaling", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_FIELD(sizeX);
}
ORVEX_SCRIPT_CLASS(TextWithIcon, kGameImageName, "", "TextWithIcon", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(UpdatePosition);
    ORVEX_FIELD(iconNextToText);
    ORVEX_FIELD(textMesh);
}
ORVEX_SCRIPT_CLASS(FitTextBoxToSprite, kGameImageName, "", "FitTextBoxToSprite", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(FitToSprite);
    ORVEX_FIELD(maxSize);
    ORVEX_FIELD(ccText);
    ORVEX_FIELD(precision);
    ORVEX_FIELD(margin);
}
