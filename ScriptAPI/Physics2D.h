#pragma once
// The 2D queries of the scripting API and the records they and the 2D contact messages hand
// to game code.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Physics2DComponents.h"

namespace OrvexEngine
{
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance = 0.0f;
    float m_Fraction = 0.0f;
    Ref<Collider2D> m_Collider;

    Vector2 get_point() const { return m_Point; }
    Ref<Collider2D> get_collider() const { return m_Collider; }
    // Null when the collider is null or destroyed.
    Ref<Rigidbody2D> get_rigidbody() const;
    Ref<Transform> get_transform() const;
    // Whether the cast hit a collider that is still alive.
    static bool op_Implicit(const RaycastHit2D& hit);
};

struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Ref<Collider2D> m_Collider;
    Ref<Collider2D> m_OtherCollider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
};

class Collision2D : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Collision2D)
public:
    Ref<Rigidbody2D> get_rigidbody() const { return m_Rigidbody; }
    Ref<Collider2D> get_collider() const { return m_Collider; }
    ScriptArray<ContactPoint2D> get_contacts() const { return m_Contacts; }
    Vector2 get_relativeVelocity() const { return m_RelativeVelocity; }
    // The body's when it is alive, else the collider's; NullReferenceException when that is null.
    Ref<Transform> get_transform() const;
    Ref<GameObject> get_gameObject() const;

    Ref<Rigidbody2D> m_Rigidbody;
    Ref<Collider2D> m_Collider;
    ScriptArray<ContactPoint2D> m_Contacts;
    Vector2 m_RelativeVelocity;
    bool m_Enabled = false;
};

class Physics2D : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Physics2D)
public:
    static constexpr int32_t kDefaultRaycastLayers = -5;

    static void IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int32_t layerMask, float minDepth, float maxDepth);
    static int32_t LinecastNonAlloc(Vector2 start, Vector2 end, const ScriptArray<RaycastHit2D>& results,
                                    int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth);
    static int32_t RaycastNonAlloc(Vector2 origin, Vector2 direction, const ScriptArray<RaycastHit2D>& results,
                                   float distance, int32_t layerMask);
    static int32_t GetRayIntersectionNonAlloc(Ray ray, const ScriptArray<RaycastHit2D>& results);
    static Ref<Collider2D> OverlapPoint(Vector2 point, int32_t layerMask);
    static Ref<Collider2D> OverlapPoint(Vector2 point);
    static ScriptArray<Ref<Collider2D>> OverlapPointAll(Vector2 point, int32_t layerMask);

    // Made empty by the class initialiser on first use of the class.
    static ScriptList<Ref<Rigidbody2D>> m_LastDisabledRigidbody2D;

private:
    static void EnsureClassInitialized();
    static void Internal_Linecast(Vector2 start, Vector2 end, int32_t layerMask, float minDepth, float maxDepth,
                                  RaycastHit2D& raycastHit);
    static void Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                 float maxDepth, RaycastHit2D& raycastHit);
};

void DefinePhysics2DClasses();
} // namespace OrvexEngine
