#include <cmath>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DWorldStepTestsFile
{
using namespace physics2dtest;

TEST_F(Physics2DTest, BodyDroppedFromTenFallsAtGravityAndWritesItsTransform)
{
    Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 10.0f, 3.0f));
    Add<CircleCollider2D>(ball);
    Rigidbody2D& body = Add<Rigidbody2D>(ball);
    ASSERT_NE(nullptr, body.GetBody());
    Step(50);
    EXPECT_NEAR(-9.81f, body.GetVelocity().y, 0.0981f);
    const Vector3f position = ball.GetTransformPtr()->GetPosition();
    EXPECT_FLOAT_EQ(body.GetBody()->GetPosition().y, position.y);
    EXPECT_FLOAT_EQ(3.0f, position.z);
    EXPECT_LT(position.y, 10.0f);
}

TEST_F(Physics2DTest, ChildBodyIsWrittenAfterItsParentFromItsOwnPose)
{
    Orvex::GameObject& parent = MakeObject("Parent", Vector3f(0.0f, 5.0f, 0.0f));
    Add<Rigidbody2D>(parent);
    Orvex::GameObject& child = MakeObject("Child", Vector3f(2.0f, 5.0f, 0.0f));
    child.GetTransformPtr()->SetParent(parent.GetTransformPtr());
    Rigidbody2D& childBody = Add<Rigidbody2D>(child);
    childBody.SetGravityScale(0.0f);
    Step(10);
    // The parent fell; the child kept its own simulated pose although its parent moved.
    EXPECT_LT(parent.GetTransformPtr()->GetPosition().y, 5.0f);
    EXPECT_NEAR(5.0f, child.GetTransformPtr()->GetPosition().y, 1e-4f);
    EXPECT_NEAR(2.0f, child.GetTransformPtr()->GetPosition().x, 1e-4f);
}

TEST_F(Physics2DTest, ImpulseOnMassTwoAddsHalfAtOnceAndForceWaitsForTheStep)
{
    Orvex::GameObject& go = MakeObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetMass(2.0f);
    body.AddForce(Vector2f(2.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(1.0f, body.GetVelocity().x);
    body.SetIsKinematic(true);
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
    body.AddForce(Vector2f(100.0f, 0.0f), 0);
    Step();
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
}

TEST_F(Physics2DTest, TriggerAddsNoMassAndStoredMassIsTheBodyMass)
{
    Orvex::GameObject& go = MakeObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetMass(3.0f);
    const b2Vec2 centre = body.GetBody()->GetLocalCenter();
    CircleCollider2D& trigger = Add<CircleCollider2D>(go);
    trigger.SetOffset(Vector2f(5.0f, 0.0f));
    trigger.SetIsTrigger(true);
    EXPECT_FLOAT_EQ(3.0f, body.GetBody()->GetMass());
    EXPECT_FLOAT_EQ(centre.x, body.GetBody()->GetLocalCenter().x);
}

TEST_F(Physics2DTest, RotationSpeedIsClampedToTheSettingBeforeTheStep)
{
    Orvex::GameObject& go = MakeObject("Spinner", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(1000.0f);
    Step();
    EXPECT_LE(std::fabs(body.GetAngularVelocity()), 360.01f);
}

TEST_F(Physics2DTest, NonFinitePoseIsResetToTheOrigin)
{
    Orvex::GameObject& go = MakeObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(go);
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    body.SetGravityScale(0.0f);
    body.SetVelocity(Vector2f(NAN, 0.0f));
    Step();
    EXPECT_FLOAT_EQ(0.0f, go.GetTransformPtr()->GetPosition().x);
    EXPECT_FLOAT_EQ(0.0f, body.GetVelocity().x);
}

// The inertia about the centre of a small shape far from the body origin is lost to
// rounding: the body keeps its mass and falls, and no torque can turn it.
TEST_F(Physics2DTest, TinyShapeFarFromTheOriginGivesABodyThatTorquesCannotTurn)
{
    Orvex::GameObject& go = MakeObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody2D& body = Add<Rigidbody2D>(go);
    CircleCollider2D& circle = Add<CircleCollider2D>(go);
    circle.SetRadius(1e-4f);
    circle.SetOffset(Vector2f(3e4f, 0.0f));
    b2Body& box = *body.GetBody();
    EXPECT_FLOAT_EQ(1.0f, box.GetMass());
    // Box2D reports the inertia about the origin: only the centre's own term is left.
    EXPECT_FLOAT_EQ(b2Dot(box.GetLocalCenter(), box.GetLocalCenter()), box.GetInertia());
    box.ApplyTorque(100.0f, true);
    Step(5);
    EXPECT_FLOAT_EQ(0.0f, box.GetAngularVelocity());
    EXPECT_LT(go.GetTransformPtr()->GetPosition().y, 0.0f);
}

// The write-back turns the transform about world z to the body's angle and keeps any tilt
// out of the plane: a half turn about x (no z part to measure from) included.
TEST_F(Physics2DTest, SpinningBodyWritesItsAngleAboutZAndKeepsTheTransformTilt)
{
    struct Row
    {
        float tiltDegrees;
        float startDegrees;
    };
    const Row rows[] = {{0.0f, 0.0f}, {30.0f, 0.0f}, {30.0f, 170.0f}, {180.0f, 0.0f}, {0.0f, -120.0f}};
    const float toRadians = 3.14159265f / 180.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "tilt " << row.tiltDegrees << " start " << row.startDegrees);
        Orvex::GameObject& go = MakeObject("Spinner", Vector3f(0.0f, 0.0f, 0.0f));
        const float t = row.tiltDegrees * toRadians * 0.5f, z = row.startDegrees * toRadians * 0.5f;
        const Quaternionf tilt(std::sin(t), 0.0f, 0.0f, std::cos(t));
        const Quaternionf turn(0.0f, 0.0f, std::sin(z), std::cos(z));
        go.GetTransformPtr()->SetRotation(turn * tilt);
        Add<CircleCollider2D>(go);
        Rigidbody2D& body = Add<Rigidbody2D>(go);
        body.SetGravityScale(0.0f);
        body.SetAngularVelocity(200.0f);
        Step(10);
        const float angle = body.GetBody()->GetAngle();
        const Quaternionf written = go.GetTransformPtr()->GetRotation();
        const Vector3f xAxis = RotateVectorByQuat(written, Vector3f(1.0f, 0.0f, 0.0f));
        const Vector3f yAxis = RotateVectorByQuat(written, Vector3f(0.0f, 1.0f, 0.0f));
        EXPECT_NEAR(std::cos(angle), xAxis.x, 1e-4f);
        EXPECT_NEAR(std::sin(angle), xAxis.y, 1e-4f);
        EXPECT_NEAR(0.0f, xAxis.z, 1e-4f);
        EXPECT_NEAR(std::sin(row.tiltDegrees * toRadians), yAxis.z, 1e-4f);
        EXPECT_NEAR(1.0f, Magnitude(written), 1e-5f);
    }
}

// A transform turned about z alone gets the body's angle as the half-angle quaternion itself,
// sign included, for angles past a full turn either way and from any start about z.
TEST_F(Physics2DTest, FlatTransformGetsTheHalfAngleQuaternionOfTheBodyAngle)
{
    struct Row
    {
        float startDegrees;
        float bodyDegrees;
    };
    const Row rows[] = {{0.0f, 30.0f}, {90.0f, 400.0f}, {-170.0f, -500.0f}, {45.0f, 720.0f + 190.0f}, {180.0f, -30.0f}};
    const float toRadians = 3.14159265f / 180.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "start " << row.startDegrees << " body " << row.bodyDegrees);
        Orvex::GameObject& go = MakeObject("Flat", Vector3f(1.0f, 2.0f, 3.0f));
        const float z = row.startDegrees * toRadians * 0.5f;
        go.GetTransformPtr()->SetRotation(Quaternionf(0.0f, 0.0f, std::sin(z), std::cos(z)));
        Add<CircleCollider2D>(go);
        Rigidbody2D& body = Add<Rigidbody2D>(go);
        body.SetGravityScale(0.0f);
        body.SetRotation(row.bodyDegrees);
        Step(1);
        const float half = body.GetBody()->GetAngle() * 0.5f;
        const Quaternionf written = go.GetTransformPtr()->GetRotation();
        EXPECT_NEAR(0.0f, written.x, 1e-6f);
        EXPECT_NEAR(0.0f, written.y, 1e-6f);
        EXPECT_NEAR(std::sin(half), written.z, 1e-6f);
        EXPECT_NEAR(std::cos(half), written.w, 1e-6f);
        EXPECT_FLOAT_EQ(3.0f, go.GetTransformPtr()->GetPosition().z);
    }
}

// A handler reacting to a contact may not destroy at once: the flag is up for the whole
// delivery and afterwards back to what it was before the step.
TEST_F(Physics2DTest, ContactMessagesArriveWhileImmediateDestructionIsForbidden)
{
    Orvex::GameObject& floor = MakeObject("Floor", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(floor).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 0.9f, 0.0f), true);
    CircleCollider2D& circle = Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball);
    int deliveries = 0;
    int allowed = 0;
    OnReceived() = [&](const ReceivedMessage&) {
        ++deliveries;
        if (!GetDisableImmediateDestruction())
            ++allowed;
    };
    for (const bool before : {false, true})
    {
        SCOPED_TRACE(before ? "forbidden before the step" : "allowed before the step");
        SetDisableImmediateDestruction(before);
        Step();
        EXPECT_EQ(before, GetDisableImmediateDestruction());
    }
    SetDisableImmediateDestruction(false);
    EXPECT_GE(deliveries, 4);
    EXPECT_EQ(0, allowed);

    // Refused during a delivery: the collider is still there after it.
    OnReceived() = [&](const ReceivedMessage& message) {
        if (message.receiver == "Ball")
            DestroyObjectImmediate(&circle);
    };
    Step();
    EXPECT_EQ(&circle, ball.GetComponentByExactClassID(ClassID(CircleCollider2D)));
}
} // namespace Physics2DWorldStepTestsFile
