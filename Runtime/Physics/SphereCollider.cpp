#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include <algorithm>
#include <cmath>
#include "Platform/Physics3D/Physics3D.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/RendererLocalBounds.h"
#include "Runtime/Physics/KitConversion.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(SphereCollider)

SphereCollider::SphereCollider(MemoryLabel label) : Collider(label), m_Radius(0.5f), m_Center(0, 0, 0) {}

SphereCollider::~SphereCollider() {}

void SphereCollider::Reset()
{
    Collider::Reset();
    m_Radius = 0.5f;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::AfterLoad(AfterLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        ScaleChanged();
        TransformChanged(int(0x80000003u));
    }
    Collider::AfterLoad(mode);
}

float SphereCollider::GetScaledRadius(const Vector3f& factors) const
{
    Vector3f scale(1, 1, 1);
    if (GetGameObjectPtr() != nullptr && GetGameObject().GetTransformPtr() != nullptr)
        scale = GetGameObject().GetTransformPtr()->GetLossyScale();
    const float s = std::max({std::fabs(scale.x) * factors.x, std::fabs(scale.y) * factors.y,
                              std::fabs(scale.z) * factors.z});
    return std::max(std::fabs(m_Radius * s), 1e-5f);
}

Vector3f SphereCollider::GetGlobalCenter() const
{
    if (GetGameObjectPtr() == nullptr || GetGameObject().GetTransformPtr() == nullptr)
        return m_Center;
    return GetGameObject().GetTransformPtr()->TransformPoint(m_Center);
}

void SphereCollider::CreateShape(Rigidbody* excludeBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    CreateShapeWithGeometry(Physics3D::Geometry::Sphere(GetScaledRadius()), excludeBody);
}

void SphereCollider::ScaleChanged()
{
    if (m_Shape == nullptr)
        return;
    Physics3D::Geometry geometry = m_Shape->GetGeometry();
    geometry.radius = GetScaledRadius();
    m_Shape->SetGeometry(geometry);
}

Physics3D::Pose SphereCollider::GetShapeWorldPose(const Transform& transform) const
{
    Vector3f position;
    Quaternionf rotation;
    transform.GetPositionAndRotation(position, rotation);
    return ToKitPose(transform.TransformPoint(m_Center), rotation);
}

void SphereCollider::SetStaticActorPose()
{
    Collider::SetStaticActorPose();
}

void SphereCollider::GetBounds(Vector3f& centre, Vector3f& extents) const
{
    if (m_Shape == nullptr)
    {
        Collider::GetBounds(centre, extents);
        return;
    }
    centre = GetGlobalCenter();
    const float r = GetScaledRadius();
    extents = Vector3f(r, r, r);
}

void SphereCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    FollowTransform(mask);
}

void SphereCollider::SetRadius(float radius)
{
    if (radius != m_Radius)
        m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    ScaleChanged();
    UpdateBodyMass();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    if (!(center.x == m_Center.x && center.y == m_Center.y && center.z == m_Center.z))
        m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(int(0x80000003u));
}

void SphereCollider::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    Vector3f centre, extents;
    const bool found = GetGameObjectPtr() != nullptr && GetRendererLocalBounds(GetGameObject(), centre, extents);
    FitToBounds(found ? &centre : nullptr, found ? &extents : nullptr);
}

void SphereCollider::FitToBounds(const Vector3f* localCentre, const Vector3f* localExtents)
{
    if (localCentre != nullptr && localExtents != nullptr)
    {
        SetRadius(std::max({localExtents->x, localExtents->y, localExtents->z}));
        SetCenter(*localCentre);
    }
    else
    {
        SetRadius(0.5f);
        SetCenter(Vector3f(0, 0, 0));
    }
}
