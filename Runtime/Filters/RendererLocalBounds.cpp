#include "Runtime/Filters/RendererLocalBounds.h"
#include <algorithm>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Renderer.h"

bool GetRendererLocalBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents)
{
    center = Vector3f(0.0f, 0.0f, 0.0f);
    extents = Vector3f(0.0f, 0.0f, 0.0f);
    Renderer* renderer = static_cast<Renderer*>(gameObject.GetComponentByClassID(ClassID(Renderer)));
    Transform* transform = gameObject.GetTransformPtr();
    if (renderer == nullptr || transform == nullptr)
        return false;
    const AABB box = renderer->GetWorldAABB();
    if (box.m_Extent.x <= 0.0f && box.m_Extent.y <= 0.0f && box.m_Extent.z <= 0.0f)
        return false;
    const Matrix4x4f toLocal = transform->GetWorldToLocalMatrix();
    // The local box of the eight corners.
    Vector3f low(3.4e38f, 3.4e38f, 3.4e38f), high(-3.4e38f, -3.4e38f, -3.4e38f);
    for (int i = 0; i < 8; ++i)
    {
        const Vector3f corner(box.m_Center.x + ((i & 1) ? box.m_Extent.x : -box.m_Extent.x),
                              box.m_Center.y + ((i & 2) ? box.m_Extent.y : -box.m_Extent.y),
                              box.m_Center.z + ((i & 4) ? box.m_Extent.z : -box.m_Extent.z));
        const Vector3f p = toLocal.MultiplyPoint3(corner);
        low = Vector3f(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3f(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    center = (low + high) * 0.5f;
    extents = (high - low) * 0.5f;
    return true;
}
