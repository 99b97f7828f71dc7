#include "Runtime/Physics2D/RendererBounds2D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"

const Sprite* GetSpriteRendererSprite(Orvex::GameObject& gameObject)
{
    const auto* renderer =
        static_cast<SpriteRenderer*>(gameObject.GetComponentByExactClassID(ClassID(SpriteRenderer)));
    return renderer != nullptr ? renderer->GetSprite().Get() : nullptr;
}
