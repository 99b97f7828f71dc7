#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include <cmath>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/RendererLocalBounds.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(BoxCollider)

namespace
{
const float kFloatEpsilon = 1.1920929e-7f;
}

BoxCollider::BoxCollider(MemoryLabel label) : Collider(label), m_Center(0, 0, 0), m_Size(1, 1, 1) {}

BoxCollider::~BoxCollider() {}

void BoxCollider::Reset()
{
    Collider::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Size = Vector3f(1, 1, 1);
}

void BoxCollider::AfterLoad(AfterLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        // The stored values may have changed under the shape.
        ScaleChanged();
        TransformChanged(int(0x80000003u));
    }
    Collider::AfterLoad(mode);
}

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    Vector3f scale(1, 1, 1);
    if (GetGameObjectPtr() != nullptr && GetGameObject().GetTransformPtr() != nullptr)
        scale = GetGameObject().GetTransformPtr()->GetLossyScale();
    const float e[3] = {std::fabs(m_Size.x * scale.x * 0.5f), std::fabs(m_Size.y * scale.y * 0.5f),
                        std::fabs(m_Size.z * scale.z * 0.5f)};
    // The kit never gets a zero extent.
    return Vector3f(e[0] < kFloatEpsilon ? kFloatEpsilon : e[0], e[1] < kFloatEpsilon ? kFloatEpsilon : e[1],
                    e[2] < kFloatEpsilon ? kFloatEpsilon : e[2]);
}

void BoxCollider::CreateShape(Rigidbody* excludeBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateShapeWithGeometry(Physics3D::Geometry::Box(ToKit(GetScaledHalfExtents())), excludeBody);
}

void BoxCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    Physics3D::Geometry geometry = m_Shape->GetGeometry();
    geometry.halfExtents = ToKit(GetScaledHalfExtents());
    m_Shape->SetGeometry(geometry);
}

Physics3D::Pose BoxCollider::GetShapeWorldPose(const Transform& transform) const
{
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    return ToKitPose(transform.TransformPoint(m_Center), rotation);
}

void BoxCollider::SetStaticActorPose()
{
    Collider::SetStaticActorPose();
}

void BoxCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    FollowTransform(mask);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    if (size.x == m_Size.x && size.y == m_Size.y && size.z == m_Size.z)
        return;
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    ScaleChanged();
    UpdateBodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    if (center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z)
        return;
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int(0x80000003u));
}

void BoxCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    Vector3f centre, extents;
    const bool found = GetGameObjectPtr() != nullptr && GetRendererLocalBounds(GetGameObject(), centre, extents);
    FitToBounds(found ? &centre : nullptr, found ? &extents : nullptr);
}

void BoxCollider::FitToBounds(const Vector3f* localCentre, const Vector3f* localExtents)
{
    if (localCentre != nullptr && localExtents != nullptr)
    {
        SetSize(Vector3f(localExtents->x * 2, localExtents->y * 2, localExtents->z * 2));
        SetCenter(*localCentre);
    }
    else
    {
        SetSize(Vector3f(1, 1, 1));
        SetCenter(Vector3f(0, 0, 0));
    }
}
