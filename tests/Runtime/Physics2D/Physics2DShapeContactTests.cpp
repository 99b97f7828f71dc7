#include <algorithm>
#include <cmath>
#include <vector>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/TestSupport/LogCapture.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DTuning.h"
#include "Runtime/Physics2D/Physics2DWorld.h"

namespace Physics2DShapeContactTestsFile
{
using namespace physics2dtest;

namespace
{
Polygon2D::TPath Path(std::initializer_list<Vector2f> points)
{
    Polygon2D::TPath path;
    for (const Vector2f& p : points)
        path.push_back(p);
    return path;
}
} // namespace

TEST_F(Physics2DTest, BoxOnGroundHasItsOffsetCornersBoundsAndPointTest)
{
    Orvex::GameObject& go = MakeObject("Box", Vector3f(10.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(go);
    box.SetSize(Vector2f(2.0f, 1.0f));
    box.SetOffset(Vector2f(0.5f, 0.0f));
    ASSERT_EQ(1u, box.GetFixtures().size());
    const b2PolygonShape& shape = *static_cast<const b2PolygonShape*>(box.GetFixtures()[0]->GetShape());
    ASSERT_EQ(4, shape.m_count);
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < 4; ++i)
        corners.emplace_back(shape.m_vertices[i].x, shape.m_vertices[i].y);
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<float, float>> expected = {{9.5f, -0.5f}, {9.5f, 0.5f}, {11.5f, -0.5f}, {11.5f, 0.5f}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(expected[i].first, corners[i].first, 1e-5f);
        EXPECT_NEAR(expected[i].second, corners[i].second, 1e-5f);
    }
    const Bounds2D bounds = box.GetBounds();
    EXPECT_NEAR(10.5f, bounds.center.x, 1e-5f);
    EXPECT_NEAR(0.0f, bounds.center.y, 1e-5f);
    EXPECT_NEAR(1.0f, bounds.extents.x, 1e-5f);
    EXPECT_NEAR(0.5f, bounds.extents.y, 1e-5f);
    EXPECT_TRUE(box.OverlapPoint(Vector2f(11.4f, 0.4f)));
    EXPECT_FALSE(box.OverlapPoint(Vector2f(11.6f, 0.0f)));
    box.SetSize(Vector2f(0.0f, -5.0f));
    EXPECT_FLOAT_EQ(1e-4f, box.GetSize().x);
    EXPECT_FLOAT_EQ(1e-4f, box.GetSize().y);
}

// Sides stop at a million; shapes whose corners or centre lie further from the body origin
// than that get no fixture.
TEST_F(Physics2DTest, ShapesBeyondAMillionUnitsAreClampedOrGetNoFixture)
{
    Orvex::GameObject& go = MakeObject("Far", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(go);
    box.SetSize(Vector2f(2.0f, 8e37f));
    EXPECT_FLOAT_EQ(1e6f, box.GetSize().y);
    EXPECT_EQ(1u, box.GetFixtures().size());
    box.SetOffset(Vector2f(0.0f, 2e6f));
    EXPECT_TRUE(box.GetFixtures().empty());
    CircleCollider2D& circle = Add<CircleCollider2D>(go);
    EXPECT_EQ(1u, circle.GetFixtures().size());
    circle.SetOffset(Vector2f(-3e6f, 0.0f));
    EXPECT_TRUE(circle.GetFixtures().empty());
}

TEST_F(Physics2DTest, CircleRadiusFollowsTheLargestLossyScale)
{
    Orvex::GameObject& go = MakeObject("Circle", Vector3f(0.0f, 0.0f, 0.0f));
    go.GetTransformPtr()->SetLocalScale(Vector3f(-3.0f, 2.0f, 1.0f));
    CircleCollider2D& circle = Add<CircleCollider2D>(go);
    ASSERT_EQ(1u, circle.GetFixtures().size());
    EXPECT_NEAR(1.5f, circle.GetFixtures()[0]->GetShape()->m_radius, 1e-5f);
    EXPECT_FLOAT_EQ(0.5f, circle.GetRadius());
    circle.SetRadius(2e6f);
    EXPECT_FLOAT_EQ(1e6f, circle.GetRadius());
}

TEST_F(Physics2DTest, PolygonPiecesFollowTheOddRuleAndDegeneratePathsGiveNoFixture)
{
    Orvex::GameObject& go = MakeObject("Polygon", Vector3f(0.0f, 0.0f, 0.0f));
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(go);
    ASSERT_EQ(1u, polygon.GetFixtures().size());
    EXPECT_EQ(5, static_cast<const b2PolygonShape*>(polygon.GetFixtures()[0]->GetShape())->m_count);

    Polygon2D ring;
    ring.SetPathCount(2);
    ring.SetPath(0, Path({Vector2f(-2, -2), Vector2f(2, -2), Vector2f(2, 2), Vector2f(-2, 2)}));
    ring.SetPath(1, Path({Vector2f(-1, -1), Vector2f(1, -1), Vector2f(1, 1), Vector2f(-1, 1)}));
    polygon.SetPolygon(ring);
    EXPECT_GT(polygon.GetFixtures().size(), 1u);
    EXPECT_FALSE(polygon.OverlapPoint(Vector2f(0.0f, 0.0f)));
    EXPECT_TRUE(polygon.OverlapPoint(Vector2f(1.5f, 0.0f)));

    Polygon2D line;
    line.SetPath(0, Path({Vector2f(0, 0), Vector2f(1, 0), Vector2f(2, 0), Vector2f(3, 0)}));
    polygon.SetPolygon(line);
    EXPECT_TRUE(polygon.GetFixtures().empty());

    Polygon2D shortFirst;
    shortFirst.SetPathCount(2);
    shortFirst.SetPath(0, Path({Vector2f(0, 0), Vector2f(1, 0)}));
    shortFirst.SetPath(1, Path({Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)}));
    polygon.SetPolygon(shortFirst);
    EXPECT_TRUE(polygon.GetFixtures().empty());
}

// Corners a hair from zero (denormal floats) are taken as zero before tessellation.
TEST_F(Physics2DTest, PolygonCornersNearZeroAreTessellatedAsZero)
{
    Orvex::GameObject& go = MakeObject("Polygon", Vector3f(0.0f, 0.0f, 0.0f));
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(go);
    Polygon2D sliver;
    sliver.SetPath(0, Path({Vector2f(4.59177e-40f, 0.0f), Vector2f(6.88766e-41f, 2.0f), Vector2f(2.0f, 0.0f),
                            Vector2f(0.5f, 0.0f), Vector2f(2.01172f, 4.2039e-45f)}));
    polygon.SetPolygon(sliver);
    ASSERT_FALSE(polygon.GetFixtures().empty());
    for (b2Fixture* fixture : polygon.GetFixtures())
    {
        const b2PolygonShape& shape = *static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < shape.m_count; ++i)
        {
            EXPECT_TRUE(shape.m_vertices[i].x == 0.0f || std::fabs(shape.m_vertices[i].x) > 1e-12f);
            EXPECT_TRUE(shape.m_vertices[i].y == 0.0f || std::fabs(shape.m_vertices[i].y) > 1e-12f);
        }
    }
}

TEST_F(Physics2DTest, LandingOnAStaticPlatformGivesOneEnterStaysAndOneExit)
{
    Orvex::GameObject& platform = MakeObject("Platform", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(platform).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 1.2f, 0.0f), true);
    Add<CircleCollider2D>(ball);
    Rigidbody2D& body = Add<Rigidbody2D>(ball);
    Step(40);
    ASSERT_FALSE(Received().empty());
    // The platform's polygon is Box2D's fixture A of a polygon-circle contact: side A first.
    EXPECT_EQ("Platform OnCollisionEnter2D Ball", MessageLines()[0]);
    EXPECT_EQ("Ball OnCollisionEnter2D Platform", MessageLines()[1]);
    const int enterStep = Received()[0].step;
    int stays = 0;
    for (const ReceivedMessage& message : Received())
    {
        EXPECT_NE("OnCollisionEnter2D", message.message == "OnCollisionEnter2D" && message.step != enterStep
                                            ? message.message
                                            : std::string());
        if (message.message == "OnCollisionStay2D" && message.receiver == "Ball")
            ++stays;
        // The ball sees the normal from the platform towards itself.
        if (message.receiver == "Ball")
        {
            EXPECT_GT(message.normal.y, 0.9f);
        }
    }
    EXPECT_EQ(40 - enterStep, stays);
    Received().clear();
    ball.GetTransformPtr()->SetPosition(Vector3f(0.0f, 20.0f, 0.0f));
    body.SetVelocity(Vector2f(0.0f, 0.0f));
    Step();
    EXPECT_EQ((std::vector<std::string>{"Platform OnCollisionExit2D Ball", "Ball OnCollisionExit2D Platform"}),
              MessageLines());
}

// Stays between two sleeping rigid bodies are skipped, never those against a static collider;
// they resume when either body wakes, and no exit comes in between.
TEST_F(Physics2DTest, SleepingBodiesStopTheirStaysUntilOneWakes)
{
    Orvex::GameObject& floor = MakeObject("Floor", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(floor).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& lower = MakeObject("Lower", Vector3f(0.0f, 1.0f, 0.0f), true);
    Add<BoxCollider2D>(lower);
    Rigidbody2D& lowerBody = Add<Rigidbody2D>(lower);
    Orvex::GameObject& upper = MakeObject("Upper", Vector3f(0.0f, 2.0f, 0.0f), true);
    Add<BoxCollider2D>(upper);
    Rigidbody2D& upperBody = Add<Rigidbody2D>(upper);
    Step(150);
    ASSERT_TRUE(lowerBody.IsBodyAsleep());
    ASSERT_TRUE(upperBody.IsBodyAsleep());
    Received().clear();
    Step(3);
    std::vector<std::string> lines = MessageLines();
    EXPECT_EQ(0, std::count(lines.begin(), lines.end(), "Upper OnCollisionStay2D Lower"));
    EXPECT_EQ(3, std::count(lines.begin(), lines.end(), "Lower OnCollisionStay2D Floor"));

    upperBody.SetSleeping(false);
    Received().clear();
    Step(1);
    lines = MessageLines();
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Upper OnCollisionStay2D Lower"));
    EXPECT_EQ(1, std::count(lines.begin(), lines.end(), "Lower OnCollisionStay2D Upper"));
    for (const std::string& line : lines)
    {
        EXPECT_EQ(std::string::npos, line.find("Exit")) << line;
        EXPECT_EQ(std::string::npos, line.find("Enter")) << line;
    }
}

TEST_F(Physics2DTest, DisablingATouchingColliderSendsNoExitAndReenablingANewEnter)
{
    Orvex::GameObject& platform = MakeObject("Platform", Vector3f(0.0f, 0.0f, 0.0f), true);
    BoxCollider2D& box = Add<BoxCollider2D>(platform);
    box.SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 1.0f, 0.0f), true);
    Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball).SetSleepMode(kSleepNever);
    Step(5);
    Received().clear();
    box.SetEnabled(false);
    Step(3);
    for (const std::string& line : MessageLines())
        EXPECT_EQ(std::string::npos, line.find("Exit")) << line;
    ball.GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.95f, 0.0f));
    Received().clear();
    box.SetEnabled(true);
    Step(1);
    EXPECT_EQ((std::vector<std::string>{"Platform OnCollisionEnter2D Ball", "Ball OnCollisionEnter2D Platform"}),
              MessageLines());
}

TEST_F(Physics2DTest, KinematicSensorOverStaticColliderGetsEnterStaysExitAndKinematicsNeverMeet)
{
    Orvex::GameObject& wall = MakeObject("Wall", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(wall);
    Orvex::GameObject& sensor = MakeObject("Sensor", Vector3f(0.2f, 0.0f, 0.0f), true);
    Add<CircleCollider2D>(sensor).SetIsTrigger(true);
    Add<Rigidbody2D>(sensor).SetIsKinematic(true);
    Orvex::GameObject& other = MakeObject("Other", Vector3f(-0.2f, 0.0f, 0.0f), true);
    Add<CircleCollider2D>(other);
    Add<Rigidbody2D>(other).SetIsKinematic(true);
    Step(3);
    std::vector<std::string> lines = MessageLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sensor OnTriggerEnter2D Wall"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sensor OnTriggerStay2D Wall"), lines.end());
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("OnCollision")) << line;
    Received().clear();
    sensor.GetTransformPtr()->SetPosition(Vector3f(30.0f, 0.0f, 0.0f));
    Step();
    lines = MessageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sensor OnTriggerExit2D Wall"), lines.end());
}

// When the last kinematic body stops being kinematic the pass still ends the pairs it made,
// so the pair Box2D now keeps hears its exit once the bodies part.
TEST_F(Physics2DTest, SensorThatStopsBeingKinematicStillGetsItsExit)
{
    Orvex::GameObject& wall = MakeObject("Wall", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(wall);
    Orvex::GameObject& sensor = MakeObject("Sensor", Vector3f(0.2f, 0.0f, 0.0f), true);
    Add<CircleCollider2D>(sensor).SetIsTrigger(true);
    Rigidbody2D& body = Add<Rigidbody2D>(sensor);
    body.SetIsKinematic(true);
    body.SetGravityScale(0.0f);
    Step(2);
    std::vector<std::string> lines = MessageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sensor OnTriggerEnter2D Wall"), lines.end());
    body.SetIsKinematic(false);
    Step(2);
    Received().clear();
    sensor.GetTransformPtr()->SetPosition(Vector3f(30.0f, 0.0f, 0.0f));
    Step(2);
    lines = MessageLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sensor OnTriggerExit2D Wall"), lines.end());
    for (const std::string& line : lines)
        EXPECT_EQ(std::string::npos, line.find("Stay")) << line;
}

TEST_F(Physics2DTest, BounceAtPointEightFollowsTheVelocityThreshold)
{
    for (float threshold : {0.5f, 1.0f})
    {
        GetPhysics2DTuning().velocityThreshold = threshold;
        GetPhysics2DWorld()->ApplyTuning();
        Orvex::GameObject& floor = MakeObject("Floor", Vector3f(0.0f, 0.0f, 0.0f));
        Add<BoxCollider2D>(floor).SetSize(Vector2f(10.0f, 1.0f));
        Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 1.01f, 0.0f));
        PhysicsMaterial2D& bouncy =
            *static_cast<PhysicsMaterial2D*>(Object::Produce(ClassID(PhysicsMaterial2D), 0, kMemBaseObject, ObjectCreationMode::Default));
        bouncy.Reset();
        bouncy.SetBounciness(1.0f);
        Add<CircleCollider2D>(ball).SetMaterial(&bouncy);
        Rigidbody2D& body = Add<Rigidbody2D>(ball);
        body.SetGravityScale(0.0f);
        body.SetVelocity(Vector2f(0.0f, -0.8f));
        Step(10);
        if (threshold < 0.8f)
            EXPECT_GT(body.GetVelocity().y, 0.5f) << threshold;
        else
            EXPECT_LT(std::fabs(body.GetVelocity().y), 0.1f) << threshold;
        TearDown();
        DestroySingleObject(&bouncy);
        SetUp();
    }
}

TEST_F(Physics2DTest, RaycastsFindHitsInOrderWithinCapacity)
{
    for (int i = 0; i < 3; ++i)
    {
        Orvex::GameObject& go = MakeObject("Box", Vector3f(7.5f + 3.0f * float(i), 0.0f, 0.0f));
        Add<BoxCollider2D>(go);
    }
    Physics2DManager& manager = *GetPhysics2DManagerPtr();
    RaycastHit2D hits[2];
    EXPECT_EQ(2, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, hits, 2));
    EXPECT_NEAR(7.0f, hits[0].fraction, 1e-3f);
    EXPECT_NEAR(7.0f, hits[0].distance, 1e-3f);
    EXPECT_NEAR(10.0f, hits[1].fraction, 1e-3f);
    EXPECT_EQ(0, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, nullptr, 0));
    // From inside the first box: reported first, fraction 0, normal back along the ray.
    RaycastHit2D inside[3];
    ASSERT_EQ(3, manager.Raycast(Vector2f(7.5f, 0.0f), Vector2f(1.0f, 0.0f), 100.0f, -5, -INFINITY, INFINITY, inside, 3));
    EXPECT_FLOAT_EQ(0.0f, inside[0].fraction);
    EXPECT_FLOAT_EQ(-1.0f, inside[0].normal.x);
}

TEST_F(Physics2DTest, OverlapPointAllSortsByDepthAndHonoursTheLayerMask)
{
    Orvex::GameObject& front = MakeObject("Front", Vector3f(0.0f, 0.0f, 1.0f));
    Add<BoxCollider2D>(front);
    Orvex::GameObject& back = MakeObject("Back", Vector3f(0.0f, 0.0f, -1.0f));
    Add<BoxCollider2D>(back);
    std::vector<Collider2D*> found;
    Physics2DManager& manager = *GetPhysics2DManagerPtr();
    ASSERT_EQ(2, manager.OverlapPointAll(Vector2f(0.1f, 0.1f), -1, -INFINITY, INFINITY, found));
    EXPECT_EQ("Back", std::string(found[0]->GetGameObject().GetName()));
    back.SetLayer(2);
    Collider2D* first = manager.OverlapPoint(Vector2f(0.1f, 0.1f), -5, -INFINITY, INFINITY);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("Front", std::string(first->GetGameObject().GetName()));
    // Nothing lies at a depth of 6 or more.
    EXPECT_EQ(0, manager.OverlapPointAll(Vector2f(0.1f, 0.1f), -1, 6.0f, INFINITY, found));
    EXPECT_TRUE(found.empty());
}
} // namespace Physics2DShapeContactTestsFile
