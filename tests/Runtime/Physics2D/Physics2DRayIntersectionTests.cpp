// A 3D ray against 2D colliders lying at different depths: nearest plane first, and only
// where the ray meets each collider's own plane inside its shape.
#include <cmath>
#include <string>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DRayIntersectionTestsFile
{
using namespace physics2dtest;

namespace
{
std::string NameOf(const RaycastHit2D& hit)
{
    return hit.collider != nullptr ? hit.collider->GetGameObject().GetName() : "null";
}
} // namespace

TEST_F(Physics2DTest, RayIntersectionFindsTheNearestPlaneFirstAndOnlyInsideEachShape)
{
    Add<BoxCollider2D>(MakeObject("Far", Vector3f(0.0f, 0.0f, 5.0f)));
    Add<BoxCollider2D>(MakeObject("Near", Vector3f(0.0f, 0.0f, 1.0f)));
    Physics2DManager& manager = *GetPhysics2DManagerPtr();

    // Along the view axis of a camera at z = -10.
    RaycastHit2D hits[3];
    ASSERT_EQ(2, manager.GetRayIntersectionAll(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f), INFINITY, -1,
                                               hits, 3));
    EXPECT_EQ("Near", NameOf(hits[0]));
    EXPECT_NEAR(11.0f, hits[0].distance, 1e-4f);
    EXPECT_EQ("Far", NameOf(hits[1]));
    EXPECT_NEAR(15.0f, hits[1].fraction, 1e-4f);
    // Looking back from behind, the far plane is the near one.
    ASSERT_EQ(2, manager.GetRayIntersectionAll(Vector3f(0.0f, 0.0f, 20.0f), Vector3f(0.0f, 0.0f, -1.0f), INFINITY, -1,
                                               hits, 3));
    EXPECT_EQ("Far", NameOf(hits[0]));
    // A finite distance measures the hits as fractions of it; capacity 1 keeps the nearest.
    ASSERT_EQ(1, manager.GetRayIntersectionAll(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(0.0f, 0.0f, 1.0f), 22.0f, -1,
                                               hits, 1));
    EXPECT_EQ("Near", NameOf(hits[0]));
    EXPECT_NEAR(0.5f, hits[0].fraction, 1e-4f);
    // Parallel to the planes: nothing.
    EXPECT_EQ(0, manager.GetRayIntersectionAll(Vector3f(-10.0f, 0.0f, 1.0f), Vector3f(1.0f, 0.0f, 0.0f), INFINITY, -1,
                                               hits, 3));
}

TEST_F(Physics2DTest, RayIntersectionSkipsAShapeItsSegmentCrossesOutsideItsPlane)
{
    // The slanted ray's segment crosses both boxes, but at z = 5 it is already at x = 15.
    Add<BoxCollider2D>(MakeObject("Crossed", Vector3f(5.0f, 0.0f, 5.0f)));
    Add<BoxCollider2D>(MakeObject("Met", Vector3f(11.0f, 0.0f, 1.0f)));
    const float half = std::sqrt(0.5f);
    RaycastHit2D hits[3];
    ASSERT_EQ(1, GetPhysics2DManagerPtr()->GetRayIntersectionAll(Vector3f(0.0f, 0.0f, -10.0f), Vector3f(half, 0.0f, half),
                                                                 INFINITY, -1, hits, 3));
    EXPECT_EQ("Met", NameOf(hits[0]));
    EXPECT_NEAR(11.0f, hits[0].point.x, 1e-3f);
    EXPECT_NEAR(11.0f * std::sqrt(2.0f), hits[0].distance, 1e-3f);
}

// What the camera's pointer test reaches through the registered 2D interface: the nearest
// hit, and as the hit game object the one of the collider's rigid body when it has one.
TEST_F(Physics2DTest, ThePointerTestNamesTheBodysGameObjectElseTheCollidersOwn)
{
    Orvex::GameObject& cart = MakeObject("Cart", Vector3f(0.0f, 0.0f, 0.0f));
    Add<Rigidbody2D>(cart).SetIsKinematic(true);
    Orvex::GameObject& wheel = MakeObject("Wheel", Vector3f(0.0f, 0.0f, 0.0f));
    wheel.GetTransformPtr()->SetParent(cart.GetTransformPtr());
    Add<BoxCollider2D>(wheel);
    Orvex::GameObject& wall = MakeObject("Wall", Vector3f(5.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(wall);
    IPhysics2D& physics = *GetPhysics2DInterface();
    struct Case
    {
        float x;
        const char* collider;
        const char* hitObject;
    };
    const Case cases[] = {
        {0.0f, "Wheel", "Cart"},
        {5.0f, "Wall", "Wall"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.collider);
        const Ray2DQuery ray{{c.x, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}};
        RaycastHit2D hit;
        ASSERT_TRUE(physics.GetRayIntersection(ray, INFINITY, -1, hit));
        EXPECT_EQ(c.collider, NameOf(hit));
        Orvex::GameObject* hitObject = physics.GetHitGameObject(hit);
        ASSERT_NE(nullptr, hitObject);
        EXPECT_EQ(std::string(c.hitObject), hitObject->GetName());
    }
    const Ray2DQuery miss{{20.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}};
    RaycastHit2D none;
    EXPECT_FALSE(physics.GetRayIntersection(miss, INFINITY, -1, none));
    EXPECT_EQ(nullptr, physics.GetHitGameObject(RaycastHit2D()));
}
} // namespace Physics2DRayIntersectionTestsFile
