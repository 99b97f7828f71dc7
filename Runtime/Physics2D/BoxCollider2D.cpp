#include "Runtime/Physics2D/BoxCollider2D.h"
#include <algorithm>
#include <cmath>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Physics2D/ConvexPiece.h"
#include "Runtime/Physics2D/RendererBounds2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
Vector2f ToBody(const Matrix4x4f& m, float x, float y)
{
    return Vector2f(m.Get(0, 0) * x + m.Get(0, 1) * y + m.Get(0, 3), m.Get(1, 0) * x + m.Get(1, 1) * y + m.Get(1, 3));
}

// Sides between 1e-4 and 1e6, the circle radius's range.
float ClampSide(float value)
{
    return value > 1e-4f ? std::min(value, 1e6f) : 1e-4f;
}
} // namespace

BoxCollider2D::BoxCollider2D(MemoryLabel label) : Collider2D(label), m_Size(1.0f, 1.0f)
{
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (std::isfinite(m_Size.x) && std::isfinite(m_Size.y))
        m_Size = Vector2f(ClampSide(m_Size.x), ClampSide(m_Size.y));
    else
        m_Size = Vector2f(1.0f, 1.0f);
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    const float dx = size.x - m_Size.x;
    const float dy = size.y - m_Size.y;
    if (dx * dx + dy * dy <= 1e-10f)
        return;
    m_Size = Vector2f(ClampSide(size.x), ClampSide(size.y));
    Recreate(true, nullptr);
}

void BoxCollider2D::FitShapeToRenderer()
{
    Vector3f center, extents;
    if (GetGameObjectPtr() == nullptr || !GetRendererLocalBounds(GetGameObject(), center, extents))
        return;
    m_Size = Vector2f(ClampSide(extents.x * 2.0f), ClampSide(extents.y * 2.0f));
    m_Offset = Vector2f(center.x, center.y);
    Recreate(true, nullptr);
}

void BoxCollider2D::CreateShapes(Rigidbody2D* excludedRigidbody)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        return;
    Matrix4x4f shapeToBody;
    b2Body* body = FindAttachedBody(excludedRigidbody, shapeToBody);
    const float hx = m_Size.x * 0.5f;
    const float hy = m_Size.y * 0.5f;
    const float ox = m_Offset.x;
    const float oy = m_Offset.y;
    const Vector2f corners[4] = {ToBody(shapeToBody, ox - hx, oy - hy), ToBody(shapeToBody, ox + hx, oy - hy),
                                 ToBody(shapeToBody, ox + hx, oy + hy), ToBody(shapeToBody, ox - hx, oy + hy)};
    if (!ConvexPieceIsValid(corners, 4))
        return;
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i)
        points[i].Set(corners[i].x, corners[i].y);
    b2PolygonShape shape;
    shape.Set(points, 4);
    b2FixtureDef def;
    SetDefaultFixtureDef(def);
    def.shape = &shape;
    CreateFixtures(shapeToBody, def, body, nullptr, 0);
}

IMPLEMENT_SERIALIZED_CLASS(BoxCollider2D)
