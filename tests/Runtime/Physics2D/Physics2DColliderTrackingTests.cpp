// Colliders keeping their fixtures on the right body as transforms, parents and shapes
// change, and what their contacts report through those changes.
#include <algorithm>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DColliderTrackingTestsFile
{
using namespace physics2dtest;

namespace
{
// Centre of a box fixture's corners in its body's frame.
b2Vec2 BoxCentreOnBody(const Collider2D& collider)
{
    const b2PolygonShape& shape = *static_cast<const b2PolygonShape*>(collider.GetFixtures()[0]->GetShape());
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < shape.m_count; ++i)
        sum += shape.m_vertices[i];
    return (1.0f / float(shape.m_count)) * sum;
}

// A rebuild gives the collider fresh fixtures, which take the collider's friction again.
void MarkFixtures(Collider2D& collider)
{
    for (b2Fixture* fixture : collider.GetFixtures())
        fixture->SetFriction(0.123f);
}

bool WasRebuilt(const Collider2D& collider)
{
    return collider.GetFixtures().empty() || collider.GetFixtures()[0]->GetFriction() != 0.123f;
}

size_t CountLines(const std::vector<std::string>& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}
} // namespace

TEST_F(Physics2DTest, ColliderUnderARigidParentSitsOnItsBodyAndMovesWithItsNewParent)
{
    Orvex::GameObject& first = MakeObject("First", Vector3f(0.0f, 5.0f, 0.0f));
    Rigidbody2D& firstBody = Add<Rigidbody2D>(first);
    Orvex::GameObject& second = MakeObject("Second", Vector3f(10.0f, 5.0f, 0.0f));
    Rigidbody2D& secondBody = Add<Rigidbody2D>(second);
    Orvex::GameObject& child = MakeObject("Child", Vector3f(2.0f, 5.0f, 0.0f));
    child.GetTransformPtr()->SetParent(first.GetTransformPtr());
    BoxCollider2D& box = Add<BoxCollider2D>(child);

    ASSERT_EQ(1u, box.GetFixtures().size());
    EXPECT_EQ(&firstBody, box.GetAttachedRigidbody());
    EXPECT_EQ(firstBody.GetBody(), box.GetAttachedBody());
    EXPECT_NEAR(2.0f, BoxCentreOnBody(box).x, 1e-5f);
    EXPECT_NEAR(0.0f, BoxCentreOnBody(box).y, 1e-5f);

    child.GetTransformPtr()->SetParent(second.GetTransformPtr());
    ASSERT_EQ(1u, box.GetFixtures().size());
    EXPECT_EQ(&secondBody, box.GetAttachedRigidbody());
    EXPECT_NEAR(-8.0f, BoxCentreOnBody(box).x, 1e-5f);

    // Without a rigid body above it the collider goes to the ground body at its world place.
    child.GetTransformPtr()->SetParent(nullptr);
    ASSERT_EQ(1u, box.GetFixtures().size());
    EXPECT_EQ(nullptr, box.GetAttachedRigidbody());
    EXPECT_NEAR(2.0f, BoxCentreOnBody(box).x, 1e-5f);
    EXPECT_NEAR(5.0f, BoxCentreOnBody(box).y, 1e-5f);
}

// Only a change of where the shape sits on its body rebuilds the fixtures.
TEST_F(Physics2DTest, ColliderRebuildsOnlyWhenItsShapeMovesOnItsBody)
{
    struct Case
    {
        const char* name;
        bool withBody;
        Vector3f move;
        Vector2f offset;
        bool rebuilt;
    };
    const Case cases[] = {
        {"ground collider moved", false, Vector3f(1.0f, 0.0f, 0.0f), Vector2f(0.0f, 0.0f), true},
        {"body's own collider moved", true, Vector3f(1.0f, 0.0f, 0.0f), Vector2f(0.0f, 0.0f), false},
        {"offset within 1e-5", false, Vector3f(0.0f, 0.0f, 0.0f), Vector2f(5e-6f, 0.0f), false},
        {"offset beyond 1e-5", false, Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2e-5f, 0.0f), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orvex::GameObject& go = MakeObject("Box", Vector3f(0.0f, 0.0f, 0.0f));
        BoxCollider2D& box = Add<BoxCollider2D>(go);
        if (c.withBody)
            Add<Rigidbody2D>(go).SetGravityScale(0.0f);
        ASSERT_EQ(1u, box.GetFixtures().size());
        MarkFixtures(box);
        if (c.move.x != 0.0f)
            go.GetTransformPtr()->SetPosition(c.move);
        if (c.offset.x != 0.0f)
            box.SetOffset(c.offset);
        EXPECT_EQ(c.rebuilt, WasRebuilt(box));
        if (!c.withBody && c.move.x != 0.0f)
        {
            EXPECT_NEAR(1.0f, BoxCentreOnBody(box).x, 1e-5f);
        }
        if (c.withBody)
        {
            EXPECT_NEAR(1.0f, box.GetAttachedBody()->GetPosition().x, 1e-5f);
        }
        TearDown();
        SetUp();
    }
}

// A touching box whose offset changes is rebuilt with its contact kept: the pair goes on
// with stays, and ends with one exit once the moved shape no longer touches.
TEST_F(Physics2DTest, RebuildingATouchingColliderKeepsItsContact)
{
    Orvex::GameObject& platform = MakeObject("Platform", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(platform).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& crate = MakeObject("Crate", Vector3f(0.0f, 1.0f, 0.0f), true);
    BoxCollider2D& box = Add<BoxCollider2D>(crate);
    Rigidbody2D& body = Add<Rigidbody2D>(crate);
    body.SetSleepMode(kSleepNever);
    Step(20);
    Received().clear();
    box.SetOffset(Vector2f(0.5f, 0.0f));
    Step(2);
    std::vector<std::string> lines = MessageLines();
    EXPECT_EQ(2u, CountLines(lines, "Crate OnCollisionStay2D Platform"));
    for (const std::string& line : lines)
    {
        EXPECT_EQ(std::string::npos, line.find("Enter")) << line;
        EXPECT_EQ(std::string::npos, line.find("Exit")) << line;
    }

    Received().clear();
    body.SetGravityScale(0.0f);
    box.SetOffset(Vector2f(0.5f, 3.0f));
    Step(2);
    lines = MessageLines();
    EXPECT_EQ(1u, CountLines(lines, "Crate OnCollisionExit2D Platform"));
    EXPECT_EQ(1u, CountLines(lines, "Platform OnCollisionExit2D Crate"));
    for (const std::string& line : lines)
    {
        EXPECT_EQ(std::string::npos, line.find("Enter")) << line;
    }
}

// Each game object hears a report once however many of the report's targets it is.
TEST_F(Physics2DTest, ReportTargetsAreTheBodiesAndTheirColliderObjectsEachOnce)
{
    // A trigger whose rigid body sits on its own game object.
    Orvex::GameObject& wall = MakeObject("Wall", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(wall).SetSize(Vector2f(1.0f, 10.0f));
    Orvex::GameObject& sensor = MakeObject("Sensor", Vector3f(0.6f, 0.0f, 0.0f), true);
    Add<CircleCollider2D>(sensor).SetIsTrigger(true);
    Add<Rigidbody2D>(sensor).SetGravityScale(0.0f);
    // A rigid body with two child colliders against the same wall.
    Orvex::GameObject& cart = MakeObject("Cart", Vector3f(-0.95f, 0.0f, 0.0f), true);
    Add<Rigidbody2D>(cart).SetGravityScale(0.0f);
    Orvex::GameObject& upper = MakeObject("Upper", Vector3f(-0.95f, 2.0f, 0.0f), true);
    upper.GetTransformPtr()->SetParent(cart.GetTransformPtr());
    Add<CircleCollider2D>(upper);
    Orvex::GameObject& lower = MakeObject("Lower", Vector3f(-0.95f, -2.0f, 0.0f), true);
    lower.GetTransformPtr()->SetParent(cart.GetTransformPtr());
    Add<CircleCollider2D>(lower);
    Step(1);
    const std::vector<std::string> lines = MessageLines();
    EXPECT_EQ(1u, CountLines(lines, "Sensor OnTriggerEnter2D Wall"));
    EXPECT_EQ(1u, CountLines(lines, "Wall OnTriggerEnter2D Sensor"));
    // The cart hears of both of its pairs, each child of its own.
    EXPECT_EQ(2u, CountLines(lines, "Cart OnCollisionEnter2D Wall"));
    EXPECT_EQ(1u, CountLines(lines, "Upper OnCollisionEnter2D Wall"));
    EXPECT_EQ(1u, CountLines(lines, "Lower OnCollisionEnter2D Wall"));
    EXPECT_EQ(1u, CountLines(lines, "Wall OnCollisionEnter2D Upper"));
    EXPECT_EQ(1u, CountLines(lines, "Wall OnCollisionEnter2D Lower"));
    EXPECT_EQ(8u, lines.size());
}
} // namespace Physics2DColliderTrackingTestsFile
