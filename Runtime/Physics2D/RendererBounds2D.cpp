#include "Runtime/Physics2D/RendererBounds2D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"

namespace
{
bool RendererWorldBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents)
{
    Renderer* renderer = static_cast<Renderer*>(gameObject.GetComponentByClassID(ClassID(Renderer)));
    if (renderer == nullptr)
        return false;
    const AABB box = renderer->GetWorldAABB();
    if (box.m_Extent.x <= 0.0f && box.m_Extent.y <= 0.0f && box.m_Extent.z <= 0.0f)
        return false;
    center = box.m_Center;
    extents = box.m_Extent;
    return true;
}

const Sprite* SpriteRendererSprite(Orvex::GameObject& gameObject)
{
    const auto* renderer =
        static_cast<SpriteRenderer*>(gameObject.GetComponentByExactClassID(ClassID(SpriteRenderer)));
    return renderer != nullptr ? renderer->GetSprite().Get() : nullptr;
}

RendererWorldBoundsFunction gBounds = RendererWorldBounds;
SpriteRendererSpriteFunction gSprite = SpriteRendererSprite;
} // namespace

void SetRendererBounds2DFunctions(RendererWorldBoundsFunction bounds, SpriteRendererSpriteFunction sprite)
{
    gBounds = bounds;
    gSprite = sprite;
}

bool GetRendererWorldBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents)
{
    return gBounds != nullptr && gBounds(gameObject, center, extents);
}

const Sprite* GetSpriteRendererSprite(Orvex::GameObject& gameObject)
{
    return gSprite != nullptr ? gSprite(gameObject) : nullptr;
}
