#pragma once
// A sprite part of a person (head, arm, shirt...) showing what the person's appearance gives it;
// the animated kind swaps the sprites its animation shows, every frame after animating.
#include <memory>
#include "Game/Flow/Customization/TeamKits.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class SpriteRenderer;
}

namespace Game
{
struct CustomizationInfo;

class CustomizablePart : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CustomizablePart)
public:
    void Start();
    virtual void UpdateData();

    CustomizableType type = CustomizableType::SKIN_HEAD_TOP;
    std::shared_ptr<CustomizationInfo> customizationInfo;

protected:
    // Found on first need too: a part may be dressed before its Start ran.
    Ref<OrvexEngine::SpriteRenderer> Renderer();
    Ref<OrvexEngine::SpriteRenderer> spriteRenderer;
};

class AnimatedCustomizablePart : public CustomizablePart
{
    ORVEX_SCRIPT_CLASS_BODY(AnimatedCustomizablePart)
public:
    void UpdateData() override {}
    bool IsValidSetup() const { return customizationInfo != nullptr; }
    void LateUpdate();
};
} // namespace Game
