#include "Game/Gameplay/InertiaCalculator.h"
#include <numbers>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Vector2;

namespace
{
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

Vector2 WorldRelative(const Ref<OrvexEngine::Transform>& transform, Vector2 local, Vector2 center)
{
    return Vector2(transform->TransformPoint(OrvexEngine::Vector3(local.x, local.y, 0.0f))) - center;
}

// On the body's own object, or on a direct child that has no body of its own.
bool Counts(const Ref<OrvexEngine::Collider2D>& collider, const Ref<OrvexEngine::Rigidbody2D>& body)
{
    Ref<OrvexEngine::GameObject> owner = collider->get_gameObject();
    if (owner.Get() == body->get_gameObject().Get())
        return true;
    Ref<OrvexEngine::Transform> parent = collider->get_transform()->get_parent();
    return parent && parent.Get() == body->get_transform().Get() && !owner->GetComponent<OrvexEngine::Rigidbody2D>();
}

struct Sums
{
    float mass = 0.0f;
    float inertia = 0.0f;
    Vector2 weighted;

    void Add(const MassData& data)
    {
        mass += data.mass;
        inertia += data.inertia;
        weighted = weighted + data.center * data.mass;
    }
};

template <class Collider, class Compute>
void AddColliders(Sums& sums, const Ref<OrvexEngine::Rigidbody2D>& body, Vector2 center, Compute compute)
{
    ScriptArray<Ref<Collider>> colliders = body->GetComponentsInChildren<Collider>();
    for (int32_t i = 0; i < colliders.Length(); ++i)
    {
        Ref<Collider> collider = colliders.Get(i);
        if (Counts(collider, body))
            sums.Add(compute(collider, 1.0f, center));
    }
}
} // namespace

void InertiaCalculator::OnEnable()
{
    if (Ref<OrvexEngine::Rigidbody2D> body = GetComponent<OrvexEngine::Rigidbody2D>())
        body->set_inertia(inertia * multiplier);
}

float InertiaCalculator::ComputeInertia(const Ref<OrvexEngine::Rigidbody2D>& body)
{
    const Vector2 center(body->get_transform()->get_position());
    Sums sums;
    AddColliders<OrvexEngine::CircleCollider2D>(sums, body, center, &CircleMassInertiaCenter);
    AddColliders<OrvexEngine::BoxCollider2D>(sums, body, center, &BoxMassInertiaCenter);
    AddColliders<OrvexEngine::PolygonCollider2D>(
        sums, body, center,
        static_cast<MassData (*)(const Ref<OrvexEngine::PolygonCollider2D>&, float, Vector2)>(&PolygonMassInertiaCenter));
    // Nothing with area to divide by.
    if (!(sums.mass > 0.0f))
        return body->get_inertia();
    const Vector2 centroid = sums.weighted / sums.mass;
    return body->get_mass() / sums.mass * (sums.inertia - Dot(centroid, centroid) * sums.mass);
}

MassData InertiaCalculator::CircleMassInertiaCenter(const Ref<OrvexEngine::CircleCollider2D>& collider, float density,
                                                    Vector2 center)
{
    Ref<OrvexEngine::Transform> transform = collider->get_transform();
    const float radius = collider->get_radius() * transform->get_lossyScale().x;
    const Vector2 c = WorldRelative(transform, collider->get_offset(), center);
    MassData data;
    data.mass = density * std::numbers::pi_v<float> * radius * radius;
    data.inertia = data.mass * (Dot(c, c) + radius * radius / 2.0f);
    data.center = c;
    return data;
}

MassData InertiaCalculator::BoxMassInertiaCenter(const Ref<OrvexEngine::BoxCollider2D>& collider, float density,
                                                 Vector2 center)
{
    Ref<OrvexEngine::Transform> transform = collider->get_transform();
    const Vector2 size = collider->get_size();
    const Vector2 offset = collider->get_offset();
    const Vector2 half(size.x / 2.0f, size.y / 2.0f);
    const Vector2 corners[4] = {
        WorldRelative(transform, offset + Vector2(half.x, -half.y), center),
        WorldRelative(transform, offset + Vector2(half.x, half.y), center),
        WorldRelative(transform, offset + Vector2(-half.x, half.y), center),
        WorldRelative(transform, offset + Vector2(-half.x, -half.y), center),
    };
    return PolygonMassInertiaCenter(corners, 4, density);
}

MassData InertiaCalculator::PolygonMassInertiaCenter(const Ref<OrvexEngine::PolygonCollider2D>& collider,
                                                     float density, Vector2 center)
{
    Ref<OrvexEngine::Transform> transform = collider->get_transform();
    ScriptArray<Vector2> points = collider->get_points();
    std::vector<Vector2> world;
    const int32_t count = points.IsNull() ? 0 : points.Length();
    world.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        world.push_back(WorldRelative(transform, points[i], center));
    return PolygonMassInertiaCenter(world.data(), count, density);
}

MassData InertiaCalculator::PolygonMassInertiaCenter(const Vector2* points, int32_t count, float density)
{
    float area = 0.0f;
    float inertiaSum = 0.0f;
    Vector2 centroid;
    for (int32_t i = 0; i < count; ++i)
    {
        const Vector2 e1 = points[i];
        const Vector2 e2 = points[(i + 1) % count];
        const float d = e1.x * e2.y - e1.y * e2.x;
        const float triangleArea = d / 2.0f;
        area += triangleArea;
        centroid = centroid + (e1 + e2) * (triangleArea / 3.0f);
        const float intx2 = e1.x * e1.x + e1.x * e2.x + e2.x * e2.x;
        const float inty2 = e1.y * e1.y + e1.y * e2.y + e2.y * e2.y;
        inertiaSum += d * (intx2 + inty2) / 12.0f;
    }
    MassData data;
    data.mass = density * area;
    data.inertia = density * inertiaSum;
    // A shape of no area has no centre; its origin stands in rather than a division by zero.
    data.center = area != 0.0f ? centroid / area : Vector2();
    return data;
}
} // namespace Game

ORVEX_SCRIPT_STRUCT(Game::MassData, kGameImageName, "", "MassData")
{
    ORVEX_FIELD(mass);
    ORVEX_FIELD(inertia);
    ORVEX_FIELD(center);
}

using Game::InertiaCalculator;
ORVEX_SCRIPT_CLASS(InertiaCalculator, kGameImageName, "", "InertiaCalculator", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnEnable);
    ORVEX_METHOD(ComputeInertia);
    ORVEX_METHOD(CircleMassInertiaCenter);
    ORVEX_METHOD(BoxMassInertiaCenter);
    ORVEX_FIELD(inertia);
    ORVEX_FIELD(multiplier);
}
