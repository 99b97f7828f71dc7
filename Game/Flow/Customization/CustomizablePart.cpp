#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
void CustomizablePart::Start() { spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>(); }

Ref<OrvexEngine::SpriteRenderer> CustomizablePart::Renderer()
{
    if (!spriteRenderer)
        spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    return spriteRenderer;
}

void CustomizablePart::UpdateData()
{
    Ref<OrvexEngine::SpriteRenderer> renderer = Renderer();
    if (!renderer || !customizationInfo)
        return;
    renderer->set_sprite(customizationInfo->replacementSprite);
    renderer->set_color(customizationInfo->spriteColor);
    if (type == CustomizableType::HAIR)
        renderer->set_enabled(customizationInfo->hairRendererEnabled);
}

void AnimatedCustomizablePart::LateUpdate()
{
    Ref<OrvexEngine::SpriteRenderer> renderer = Renderer();
    if (!IsValidSetup() || !renderer)
        return;
    Ref<OrvexEngine::Sprite> shown = renderer->get_sprite();
    if (!shown)
        return;
    for (const auto& [base, replacement] : customizationInfo->sprites)
    {
        if (base && base.Get() == shown.Get())
        {
            renderer->set_sprite(replacement);
            return;
        }
    }
}
} // namespace Game

using Game::AnimatedCustomizablePart;
using Game::CustomizablePart;
ORVEX_SCRIPT_CLASS(CustomizablePart, kGameImageName, "", "CustomizablePart", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(UpdateData);
    ORVEX_FIELD(type);
}

ORVEX_SCRIPT_CLASS(AnimatedCustomizablePart, kGameImageName, "", "AnimatedCustomizablePart", Game::CustomizablePart,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(LateUpdate);
}
