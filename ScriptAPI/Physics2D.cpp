#include "ScriptAPI/Physics2D.h"
#include <cmath>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Transform.h"

ORVEX_SCRIPT_STRUCT(OrvexEngine::RaycastHit2D, "OrvexEngine.dll", "OrvexEngine", "RaycastHit2D")
{
    ORVEX_PRIVATE_FIELD(m_Centroid);
    ORVEX_PRIVATE_FIELD(m_Point);
    ORVEX_PRIVATE_FIELD(m_Normal);
    ORVEX_PRIVATE_FIELD(m_Distance);
    ORVEX_PRIVATE_FIELD(m_Fraction);
    ORVEX_PRIVATE_FIELD(m_Collider);
}

ORVEX_SCRIPT_STRUCT(OrvexEngine::ContactPoint2D, "OrvexEngine.dll", "OrvexEngine", "ContactPoint2D")
{
    ORVEX_PRIVATE_FIELD(m_Point);
    ORVEX_PRIVATE_FIELD(m_Normal);
    ORVEX_PRIVATE_FIELD(m_Collider);
    ORVEX_PRIVATE_FIELD(m_OtherCollider);
}

namespace OrvexEngine
{
namespace
{
#define ORVEX_PHYSICS2D_CALL(name) "OrvexEngine.Physics2D::" name

InternalCallBinding<void(int32_t, int32_t, int32_t)>
    gIgnoreLayerCollision(ORVEX_PHYSICS2D_CALL("IgnoreLayerCollision(System.Int32,System.Int32,System.Boolean)"));
InternalCallBinding<void(Vector2*, Vector2*, int32_t, float, float, RaycastHit2D*)> gLinecast(ORVEX_PHYSICS2D_CALL(
    "INTERNAL_CALL_Internal_Linecast(OrvexEngine.Vector2&,OrvexEngine.Vector2&,System.Int32,System.Single,System."
    "Single,OrvexEngine.RaycastHit2D&)"));
InternalCallBinding<int32_t(Vector2*, Vector2*, ScriptingArray*, int32_t, float, float)>
    gLinecastNonAlloc(ORVEX_PHYSICS2D_CALL("INTERNAL_CALL_LinecastNonAlloc(OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
                                           "OrvexEngine.RaycastHit2D[],System.Int32,System.Single,System.Single)"));
InternalCallBinding<void(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> gRaycast(ORVEX_PHYSICS2D_CALL(
    "INTERNAL_CALL_Internal_Raycast(OrvexEngine.Vector2&,OrvexEngine.Vector2&,System.Single,System.Int32,System."
    "Single,System.Single,OrvexEngine.RaycastHit2D&)"));
InternalCallBinding<int32_t(Vector2*, Vector2*, ScriptingArray*, float, int32_t, float, float)>
    gRaycastNonAlloc(ORVEX_PHYSICS2D_CALL("INTERNAL_CALL_RaycastNonAlloc(OrvexEngine.Vector2&,OrvexEngine.Vector2&,"
                                          "OrvexEngine.RaycastHit2D[],System.Single,System.Int32,System.Single,System."
                                          "Single)"));
InternalCallBinding<int32_t(Ray*, ScriptingArray*, float, int32_t)> gGetRayIntersectionNonAlloc(ORVEX_PHYSICS2D_CALL(
    "INTERNAL_CALL_GetRayIntersectionNonAlloc(OrvexEngine.Ray&,OrvexEngine.RaycastHit2D[],System.Single,System."
    "Int32)"));
InternalCallBinding<Ref<Collider2D>(Vector2*, int32_t, float, float)> gOverlapPoint(
    ORVEX_PHYSICS2D_CALL("INTERNAL_CALL_OverlapPoint(OrvexEngine.Vector2&,System.Int32,System.Single,System.Single)"));
InternalCallBinding<Ref<ScriptingObject>(Vector2*, int32_t, float, float)> gOverlapPointAll(ORVEX_PHYSICS2D_CALL(
    "INTERNAL_CALL_OverlapPointAll(OrvexEngine.Vector2&,System.Int32,System.Single,System.Single)"));

ScriptingArray* ArrayOf(const ScriptArray<RaycastHit2D>& results)
{
    return results.IsNull() ? nullptr : results.GetObject();
}
} // namespace

ScriptList<Ref<Rigidbody2D>> Physics2D::m_LastDisabledRigidbody2D;

Ref<Rigidbody2D> RaycastHit2D::get_rigidbody() const
{
    return m_Collider ? m_Collider->get_attachedRigidbody() : Ref<Rigidbody2D>();
}

Ref<Transform> RaycastHit2D::get_transform() const
{
    Ref<Rigidbody2D> body = get_rigidbody();
    if (body)
        return body->get_transform();
    if (m_Collider)
        return m_Collider->get_transform();
    return nullptr;
}

bool RaycastHit2D::op_Implicit(const RaycastHit2D& hit)
{
    return bool(hit.m_Collider);
}

Ref<Transform> Collision2D::get_transform() const
{
    if (m_Rigidbody)
        return m_Rigidbody->get_transform();
    return m_Collider->get_transform();
}

Ref<GameObject> Collision2D::get_gameObject() const
{
    if (m_Rigidbody)
        return m_Rigidbody->get_gameObject();
    return m_Collider->get_gameObject();
}

void Physics2D::EnsureClassInitialized()
{
    if (m_LastDisabledRigidbody2D.IsNull())
        m_LastDisabledRigidbody2D = ScriptList<Ref<Rigidbody2D>>::New();
}

void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore)
{
    gIgnoreLayerCollision(layer1, layer2, ignore ? 1 : 0);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end)
{
    return Linecast(start, end, kDefaultRaycastLayers, -INFINITY, INFINITY);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int32_t layerMask, float minDepth, float maxDepth)
{
    RaycastHit2D hit;
    Internal_Linecast(start, end, layerMask, minDepth, maxDepth, hit);
    return hit;
}

void Physics2D::Internal_Linecast(Vector2 start, Vector2 end, int32_t layerMask, float minDepth, float maxDepth,
                                  RaycastHit2D& raycastHit)
{
    EnsureClassInitialized();
    raycastHit = RaycastHit2D();
    gLinecast(&start, &end, layerMask, minDepth, maxDepth, &raycastHit);
}

int32_t Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, const ScriptArray<RaycastHit2D>& results,
                                    int32_t layerMask)
{
    EnsureClassInitialized();
    return gLinecastNonAlloc(&start, &end, ArrayOf(results), layerMask, -INFINITY, INFINITY);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction)
{
    return Raycast(origin, direction, INFINITY, kDefaultRaycastLayers, -INFINITY, INFINITY);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return Raycast(origin, direction, distance, layerMask, -INFINITY, INFINITY);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    RaycastHit2D hit;
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit)
{
    EnsureClassInitialized();
    raycastHit = RaycastHit2D();
    gRaycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &raycastHit);
}

int32_t Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, const ScriptArray<RaycastHit2D>& results,
                                   float distance, int32_t layerMask)
{
    EnsureClassInitialized();
    return gRaycastNonAlloc(&origin, &direction, ArrayOf(results), distance, layerMask, -INFINITY, INFINITY);
}

int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, const ScriptArray<RaycastHit2D>& results)
{
    EnsureClassInitialized();
    return gGetRayIntersectionNonAlloc(&ray, ArrayOf(results), INFINITY, kDefaultRaycastLayers);
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, int32_t layerMask)
{
    EnsureClassInitialized();
    return gOverlapPoint(&point, layerMask, -INFINITY, INFINITY);
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point)
{
    return OverlapPoint(point, kDefaultRaycastLayers);
}

ScriptArray<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask)
{
    EnsureClassInitialized();
    return ScriptArray<Ref<Collider2D>>(static_cast<ScriptingArray*>(gOverlapPointAll(&point, layerMask, -INFINITY, INFINITY).Get()));
}

ORVEX_SCRIPT_CLASS(Collision2D, "OrvexEngine.dll", "OrvexEngine", "Collision2D", ScriptingObject, kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(m_Rigidbody);
    ORVEX_PRIVATE_FIELD(m_Collider);
    ORVEX_PRIVATE_FIELD(m_Contacts);
    ORVEX_PRIVATE_FIELD(m_RelativeVelocity);
    ORVEX_PRIVATE_FIELD(m_Enabled);
    ORVEX_METHOD(get_rigidbody);
    ORVEX_METHOD(get_collider);
    ORVEX_METHOD(get_contacts);
    ORVEX_METHOD(get_relativeVelocity);
    ORVEX_METHOD(get_transform);
    ORVEX_METHOD(get_gameObject);
}

ORVEX_SCRIPT_CLASS(Physics2D, "OrvexEngine.dll", "OrvexEngine", "Physics2D", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
    ORVEX_METHOD(IgnoreLayerCollision);
    ORVEX_METHOD_OVERLOAD(Linecast, RaycastHit2D (*)(Vector2, Vector2));
    ORVEX_METHOD_OVERLOAD(Linecast, RaycastHit2D (*)(Vector2, Vector2, int32_t, float, float));
    ORVEX_METHOD(LinecastNonAlloc);
    ORVEX_METHOD_OVERLOAD(Raycast, RaycastHit2D (*)(Vector2, Vector2));
    ORVEX_METHOD_OVERLOAD(Raycast, RaycastHit2D (*)(Vector2, Vector2, float, int32_t));
    ORVEX_METHOD_OVERLOAD(Raycast, RaycastHit2D (*)(Vector2, Vector2, float, int32_t, float, float));
    ORVEX_METHOD(RaycastNonAlloc);
    ORVEX_METHOD(GetRayIntersectionNonAlloc);
    ORVEX_METHOD_OVERLOAD(OverlapPoint, Ref<Collider2D> (*)(Vector2, int32_t));
    ORVEX_METHOD_OVERLOAD(OverlapPoint, Ref<Collider2D> (*)(Vector2));
    ORVEX_METHOD(OverlapPointAll);
    ORVEX_STATIC_FIELD(m_LastDisabledRigidbody2D);
}

void DefinePhysics2DClasses()
{
    DefinePhysics2DComponentClasses();
    Physics2D::StaticClass();
    Collision2D::StaticClass();
    ScriptClassOf<RaycastHit2D>();
    ScriptClassOf<ContactPoint2D>();
}
} // namespace OrvexEngine
