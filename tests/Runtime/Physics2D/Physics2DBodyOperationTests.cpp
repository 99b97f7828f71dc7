// What the rigid body's script-facing operations do to its Box2D body and its transform:
// waking, kinematic switches, values set before the body exists, axis locks, teleports and
// the animator's root motion.
#include <cmath>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DBodyOperationTestsFile
{
using namespace physics2dtest;

namespace
{
float TransformDegrees(Orvex::GameObject& go)
{
    const Quaternionf q = go.GetTransformPtr()->GetRotation();
    return 2.0f * std::atan2(q.z, q.w) * 57.29578f;
}
} // namespace

TEST_F(Physics2DTest, RotatingASleepingBodyWakesItAndTheTransformFollowsAtTheNextStep)
{
    Orvex::GameObject& go = MakeObject("Wheel", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetSleeping(true);
    ASSERT_TRUE(body.IsBodyAsleep());
    body.SetRotation(90.0f);
    EXPECT_FALSE(body.IsBodyAsleep());
    EXPECT_NEAR(90.0f, body.GetRotation(), 1e-3f);
    EXPECT_NEAR(0.0f, TransformDegrees(go), 1e-3f);
    Step();
    EXPECT_NEAR(90.0f, TransformDegrees(go), 1e-3f);
}

TEST_F(Physics2DTest, KinematicSwitchStopsAMovingBodyAndDynamicSwitchKeepsItsVelocity)
{
    Orvex::GameObject& go = MakeObject("Cart", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetVelocity(Vector2f(3.0f, 1.0f));
    body.SetAngularVelocity(45.0f);
    body.SetIsKinematic(true);
    EXPECT_EQ(b2_kinematicBody, body.GetBody()->GetType());
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().y);
    EXPECT_FLOAT_EQ(0.0f, body.GetBody()->GetAngularVelocity());

    body.SetVelocity(Vector2f(2.0f, 0.0f));
    body.SetIsKinematic(false);
    EXPECT_EQ(b2_dynamicBody, body.GetBody()->GetType());
    EXPECT_FLOAT_EQ(2.0f, body.GetVelocity().x);
    // A force on a kinematic body does nothing.
    body.SetIsKinematic(true);
    body.SetVelocity(Vector2f(0.0f, 0.0f));
    body.AddForce(Vector2f(100.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
}

// A rigid body of an inactive game object keeps what it stores; what needs a body is lost.
TEST_F(Physics2DTest, MassSetBeforeTheBodyExistsIsUsedAndInertiaIsLost)
{
    Orvex::GameObject& go = MakeObject("Crate", Vector3f(0.0f, 0.0f, 0.0f));
    go.SetActive(false);
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    ASSERT_EQ(nullptr, body.GetBody());
    body.SetMass(3.0f);
    body.SetInertia(7.0f);
    body.SetVelocity(Vector2f(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
    go.SetActive(true);
    ASSERT_NE(nullptr, body.GetBody());
    EXPECT_FLOAT_EQ(3.0f, body.GetBody()->GetMass());
    EXPECT_GT(std::fabs(body.GetInertia() - 7.0f), 0.1f);
}

TEST_F(Physics2DTest, FrozenXKeepsItsColumnAndMovingTheTransformMovesTheLock)
{
    Orvex::GameObject& go = MakeObject("Lift", Vector3f(2.0f, 10.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetConstraints(1);
    body.SetVelocity(Vector2f(5.0f, 0.0f));
    Step(25);
    EXPECT_NEAR(2.0f, go.GetTransformPtr()->GetPosition().x, 0.01f);
    EXPECT_LT(go.GetTransformPtr()->GetPosition().y, 9.0f);
    go.GetTransformPtr()->SetPosition(Vector3f(-4.0f, 10.0f, 0.0f));
    body.SetVelocity(Vector2f(-5.0f, 0.0f));
    Step(25);
    EXPECT_NEAR(-4.0f, go.GetTransformPtr()->GetPosition().x, 0.01f);
}

TEST_F(Physics2DTest, MovingASleepingBodyWakesItAtItsNewPose)
{
    Orvex::GameObject& go = MakeObject("Ball", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetSleeping(true);
    go.GetTransformPtr()->SetPosition(Vector3f(4.0f, 3.0f, 0.0f));
    EXPECT_FALSE(body.IsBodyAsleep());
    EXPECT_FLOAT_EQ(4.0f, body.GetBody()->GetPosition().x);
    EXPECT_FLOAT_EQ(3.0f, body.GetBody()->GetPosition().y);
    // A sleeping body is not written back: its transform keeps what a script gives it.
    body.SetSleeping(true);
    go.GetTransformPtr()->SetPositionWithoutNotification(Vector3f(9.0f, 9.0f, 0.0f));
    Step();
    EXPECT_FLOAT_EQ(9.0f, go.GetTransformPtr()->GetPosition().x);
}
// The animator hands its root motion to the game object's components as a record and moves the
// transform itself only when nobody marks the record handled; the body takes the motion over.
TEST_F(Physics2DTest, TheAnimatorsRootMotionMessageMovesTheBodyAndMarksTheRecordHandled)
{
    struct Case
    {
        const char* name;
        bool kinematic;
        uint8_t handledBefore;
        Vector2f position;
        float angularVelocity;
    };
    // No time manager: the turn spreads over the default fixed step of 0.02 s; 30 degrees
    // (0.5236 rad) take 26.18 rad/s.
    const Case cases[] = {
        {"kinematic: moved by the record, turned to its rotation", true, 0, Vector2f(3.5f, 1.25f), 0.0f},
        {"dynamic: turned towards the record's rotation", false, 0, Vector2f(3.0f, 1.0f), 26.17994f},
        {"already handled by another component: left alone", false, 1, Vector2f(3.0f, 1.0f), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Orvex::GameObject& go = MakeObject("Walker", Vector3f(3.0f, 1.0f, 0.0f));
        Add<CircleCollider2D>(go);
        Rigidbody2D& body = Add<Rigidbody2D>(go);
        body.SetGravityScale(0.0f);
        body.SetIsKinematic(c.kinematic);
        AnimatorMoveRecord record;
        record.position = Vector3f(0.5f, 0.25f, 0.0f);
        const float half = 0.5f * 30.0f * 0.01745329f;
        record.rotation = Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half));
        record.gravityWeight = 1.0f;
        record.handled = c.handledBefore;
        MessageData data;
        data.SetPointer(kMessageParamAnimatorMove, &record);
        go.SendMessageToComponents(kAnimatorMoveBuiltin, data);
        EXPECT_EQ(1, record.handled);
        const b2Body& b = *body.GetBody();
        EXPECT_NEAR(c.position.x, b.GetPosition().x, 1e-5f);
        EXPECT_NEAR(c.position.y, b.GetPosition().y, 1e-5f);
        EXPECT_NEAR(c.angularVelocity, b.GetAngularVelocity(), 1e-3f);
        if (c.kinematic)
        {
            EXPECT_NEAR(30.0f * 0.01745329f, b.GetAngle(), 1e-5f);
        }
    }
}
} // namespace Physics2DBodyOperationTestsFile
