#pragma once
// A body's rotational inertia from the level data, and the mass, inertia and centre of mass of
// its circle, box and polygon colliders computed as the 2D physics does, so that a body built
// from several colliders can be given one consistent inertia.
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Rigidbody2D;
class CircleCollider2D;
class BoxCollider2D;
class PolygonCollider2D;
} // namespace OrvexEngine

namespace Game
{
struct MassData
{
    float mass = 0.0f;
    // About the reference point passed in, not about the centre of mass.
    float inertia = 0.0f;
    // Relative to the reference point.
    OrvexEngine::Vector2 center;
};

class InertiaCalculator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(InertiaCalculator)
public:
    void OnEnable();

    // The inertia about the centre of mass of the body's own colliders and those of its direct
    // children without a body of their own, scaled to the body's mass. Colliders of no area
    // leave nothing to compute from: the body's current inertia is returned.
    static float ComputeInertia(const Ref<OrvexEngine::Rigidbody2D>& body);
    static MassData CircleMassInertiaCenter(const Ref<OrvexEngine::CircleCollider2D>& collider, float density,
                                            OrvexEngine::Vector2 center);
    static MassData BoxMassInertiaCenter(const Ref<OrvexEngine::BoxCollider2D>& collider, float density,
                                         OrvexEngine::Vector2 center);
    static MassData PolygonMassInertiaCenter(const Ref<OrvexEngine::PolygonCollider2D>& collider, float density,
                                             OrvexEngine::Vector2 center);
    // A triangle fan from the origin; the points counter-clockwise.
    static MassData PolygonMassInertiaCenter(const OrvexEngine::Vector2* points, int32_t count, float density);

    float inertia = 1.0f;
    float multiplier = 1.0f;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_STRUCT(Game::MassData)
