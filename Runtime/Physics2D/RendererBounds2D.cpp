#include "Runtime/Physics2D/RendererBounds2D.h"
#include <algorithm>
#include <cmath>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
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

bool GetRendererLocalBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents)
{
    Vector3f worldCenter, worldExtents;
    if (!GetRendererWorldBounds(gameObject, worldCenter, worldExtents))
        return false;
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == nullptr)
        return false;
    const Matrix4x4f toLocal = transform->GetWorldToLocalMatrix();
    // The local box of the eight corners.
    Vector3f low(3.4e38f, 3.4e38f, 3.4e38f), high(-3.4e38f, -3.4e38f, -3.4e38f);
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f corner(worldCenter.x + ((i & 1) ? worldExtents.x : -worldExtents.x),
                              worldCenter.y + ((i & 2) ? worldExtents.y : -worldExtents.y),
                              worldCenter.z + ((i & 4) ? worldExtents.z : -worldExtents.z));
        const Vector3f p = toLocal.MultiplyPoint3(corner);
        low = Vector3f(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3f(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
    return true;
}
