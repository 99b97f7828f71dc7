#include "Runtime/Physics2D/CircleCollider2D.h"
#include <algorithm>
#include <cmath>
#include <box2d/box2d.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/ConvexPiece.h"
#include "Runtime/Physics2D/RendererBounds2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
float ClampRadius(float radius)
{
    if (!(radius >= 1e-4f))
        return 1e-4f;
    return std::min(radius, 1e6f);
}
} // namespace

CircleCollider2D::CircleCollider2D(MemoryLabel label) : Collider2D(label), m_Radius(0.5f)
{
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampRadius(m_Radius);
}

void CircleCollider2D::SetRadius(float radius)
{
    if (std::fabs(radius - m_Radius) <= 1e-6f)
        return;
    m_Radius = ClampRadius(radius);
    if (!GetFixtures().empty())
        Recreate(true, nullptr);
}

void CircleCollider2D::FitShapeToRenderer()
{
    Vector3f center, extents;
    if (GetGameObjectPtr() == nullptr || !GetRendererLocalBounds(GetGameObject(), center, extents))
        return;
    m_Radius = ClampRadius(std::max(extents.x, extents.y));
    m_Offset = Vector2f(center.x, center.y);
    Recreate(true, nullptr);
}

void CircleCollider2D::CreateShapes(Rigidbody2D* excludedRigidbody)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        return;
    Matrix4x4f shapeToBody;
    b2Body* body = FindAttachedBody(excludedRigidbody, shapeToBody);
    const Vector3f scale = GetGameObject().GetTransformPtr() != nullptr ? GetGameObject().GetTransformPtr()->GetLossyScale()
                                                                         : Vector3f(1.0f, 1.0f, 1.0f);
    b2CircleShape shape;
    shape.m_p.Set(shapeToBody.Get(0, 0) * m_Offset.x + shapeToBody.Get(0, 1) * m_Offset.y + shapeToBody.Get(0, 3),
                  shapeToBody.Get(1, 0) * m_Offset.x + shapeToBody.Get(1, 1) * m_Offset.y + shapeToBody.Get(1, 3));
    shape.m_radius = ClampRadius(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
    // A centre Box2D's routines cannot place gives no fixture, as a polygon corner would not.
    if (!(std::fabs(shape.m_p.x) <= kConvexPieceMaxCoordinate) || !(std::fabs(shape.m_p.y) <= kConvexPieceMaxCoordinate))
        return;
    b2FixtureDef def;
    SetDefaultFixtureDef(def);
    def.shape = &shape;
    CreateFixtures(shapeToBody, def, body, nullptr, 0);
}

IMPLEMENT_SERIALIZED_CLASS(CircleCollider2D)
