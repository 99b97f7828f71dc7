// Over Bullet: bodies fall, touch and report through the frame loop to script components.
// Scripts go on the way a loaded scene puts them on, so the object knows their messages.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include "PhysicsFixture.h"
#include "PhysicsTestScripts.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/TestSupport/ByteDigest.h"

namespace PhysicsEndToEndTestsFile
{
using namespace physicstest;

namespace
{
long Count(const std::vector<std::string>& log, const std::string& entry)
{
    return std::count(log.begin(), log.end(), entry);
}

class PhysicsEndToEndTest : public BulletPhysicsTest
{
};
} // namespace

TEST_F(PhysicsEndToEndTest, AFallingBoxLandsOnTheGroundAndBothSidesHearOfIt)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    ground.GetTransformPtr()->SetLocalScale(Vector3f(10, 1, 10));
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1.6f, 0), true);
    LoadScript(ground, Game::CollisionStayReceiver::StaticClass(), true);
    LoadScript(box, Game::CollisionStayReceiver::StaticClass(), true);
    TakeLog();

    RunFrames(60);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(1, Count(log, "Ground.OnCollisionEnter"));
    EXPECT_EQ(1, Count(log, "Box.OnCollisionEnter"));
    EXPECT_EQ(0, Count(log, "Box.OnCollisionExit"));
    // Enter comes before the first stay, and stays go on while the box rests.
    const auto enter = std::find(log.begin(), log.end(), "Box.OnCollisionEnter");
    const auto stay = std::find(log.begin(), log.end(), "Box.OnCollisionStay");
    ASSERT_NE(stay, log.end());
    EXPECT_LT(enter - log.begin(), stay - log.begin());
    RunFrames(5);
    EXPECT_GE(Count(TakeLog(), "Box.OnCollisionStay"), 4);

    // The box rests on the ground's top face (y 0.5) with its half height.
    EXPECT_NEAR(1.0f, box.GetTransformPtr()->GetPosition().y, 0.05f);
    EXPECT_GT(physics->GetSimulatedTime(), 1.0);
}

TEST_F(PhysicsEndToEndTest, AnEnterOnlyReceiverGetsNoStays)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    ground.GetTransformPtr()->SetLocalScale(Vector3f(10, 1, 10));
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1.2f, 0), true);
    LoadScript(box, Game::CollisionEnterOnly::StaticClass(), true);
    TakeLog();
    RunFrames(40);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(1, Count(log, "Box.OnCollisionEnter"));
    EXPECT_EQ(1u, log.size());
}

TEST_F(PhysicsEndToEndTest, AScriptAddedFromCodeGetsItsCollisionMessages)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    ground.GetTransformPtr()->SetLocalScale(Vector3f(10, 1, 10));
    Orvex::GameObject& box = MakeBox("Box", Vector3f(0, 1.2f, 0), true);
    AddScript(box, Game::CollisionEnterOnly::StaticClass());
    EXPECT_NE(0u, box.GetSupportedMessages() & 0x2u);
    TakeLog();
    RunFrames(40);
    EXPECT_EQ(1, Count(TakeLog(), "Box.OnCollisionEnter"));
}

TEST_F(PhysicsEndToEndTest, ATriggerWithoutAStayReceiverGetsEnterAndExitOnly)
{
    Orvex::GameObject& trigger = MakeBox("Trigger", Vector3f(0, 0, 0), false, true);
    AddScript(trigger, Game::TriggerReceiver::StaticClass());
    Orvex::GameObject& ball = MakeBox("Ball", Vector3f(0, 2.0f, 0), true);
    AddScript(ball, Game::TriggerReceiver::StaticClass());
    TakeLog();

    // The ball falls through the trigger and out below it.
    RunFrames(80);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(1, Count(log, "Trigger.OnTriggerEnter"));
    EXPECT_EQ(1, Count(log, "Trigger.OnTriggerExit"));
    EXPECT_EQ(1, Count(log, "Ball.OnTriggerEnter"));
    EXPECT_EQ(1, Count(log, "Ball.OnTriggerExit"));
    EXPECT_EQ(0u, physics->GetTriggerStayPairCount());
    EXPECT_LT(ball.GetTransformPtr()->GetPosition().y, -1.0f);
}

// A script reacting to a report may not destroy at once while the reports go out.
TEST_F(PhysicsEndToEndTest, ReportsArriveWhileImmediateDestructionIsForbidden)
{
    Orvex::GameObject& trigger = MakeBox("Trigger", Vector3f(0, 0, 0), false, true);
    AddScript(trigger, Game::DestructionFlagReader::StaticClass());
    MakeBox("Ball", Vector3f(0, 2.0f, 0), true);
    TakeLog();

    RunFrames(80);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(1, Count(log, "Trigger.OnTriggerEnter forbidden"));
    EXPECT_EQ(0, Count(log, "Trigger.OnTriggerEnter allowed"));
    EXPECT_FALSE(GetDisableImmediateDestruction());
}

// Frames that end between fixed steps draw an interpolating body behind its simulated pose,
// through the frame loop's once-a-frame physics hook; a plain body is drawn where it is.
TEST_F(PhysicsEndToEndTest, AnInterpolatingBodyIsDrawnBetweenItsStepPoses)
{
    Orvex::GameObject& smooth = MakeBox("Smooth", Vector3f(0, 10, 0), true);
    Rigidbody& smoothBody = *static_cast<Rigidbody*>(smooth.GetComponentByExactClassID(ClassID(Rigidbody)));
    smoothBody.SetInterpolation(1);
    Orvex::GameObject& plain = MakeBox("Plain", Vector3f(5, 10, 0), true);
    Rigidbody& plainBody = *static_cast<Rigidbody*>(plain.GetComponentByExactClassID(ClassID(Rigidbody)));
    int trailingFrames = 0;
    for (int frame = 0; frame < 20; ++frame)
    {
        RunFrame(0.03);
        if (smooth.GetTransformPtr()->GetPosition().y > smoothBody.GetPosition().y + 1e-5f)
            ++trailingFrames;
        EXPECT_NEAR(plainBody.GetPosition().y, plain.GetTransformPtr()->GetPosition().y, 1e-5f);
    }
    EXPECT_LT(smoothBody.GetPosition().y, 10.0f);
    EXPECT_GT(trailingFrames, 0);
}

// Before a frame's first fixed step the drawn pose is put back to the simulated one, so
// fixed-step scripts read where the body really is.
TEST_F(PhysicsEndToEndTest, FixedStepScriptsSeeAnInterpolatingBodyWhereItIs)
{
    Orvex::GameObject& smooth = MakeBox("Smooth", Vector3f(0, 10, 0), true);
    static_cast<Rigidbody*>(smooth.GetComponentByExactClassID(ClassID(Rigidbody)))->SetInterpolation(1);
    AddScript(smooth, Game::FixedStepPoseReader::StaticClass());
    Game::FixedStepPoseReader::LargestGap() = 0.0f;
    RunFrame(0.02);
    for (int frame = 0; frame < 20; ++frame)
        RunFrame(0.03);
    EXPECT_FLOAT_EQ(0.0f, Game::FixedStepPoseReader::LargestGap());
    Game::FixedStepPoseReader::LargestGap() = 0.0f;
}

TEST_F(PhysicsEndToEndTest, ATriggerWithAStayReceiverGetsStaysWhileOverlapping)
{
    Orvex::GameObject& trigger = MakeBox("Trigger", Vector3f(0, 0, 0), false, true);
    trigger.GetTransformPtr()->SetLocalScale(Vector3f(4, 4, 4));
    LoadScript(trigger, Game::TriggerStayReceiver::StaticClass(), true);
    Orvex::GameObject& ball = MakeBox("Ball", Vector3f(0, 0, 0), true);
    Rigidbody& body = *static_cast<Rigidbody*>(ball.GetComponentByExactClassID(ClassID(Rigidbody)));
    body.SetUseGravity(false);
    TakeLog();
    RunFrames(5);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(1, Count(log, "Trigger.OnTriggerEnter"));
    EXPECT_GE(Count(log, "Trigger.OnTriggerStay"), 3);
    EXPECT_EQ(1u, physics->GetTriggerStayPairCount());
}

// A stack of 27 boxes tumbling onto the ground, each reporting its collisions: the poses and
// velocities after 1.8 s and the messages in their order are what this build's step gave
// when the figure was taken. A change to the step's own work (the hand-over to Bullet, the
// read-back, the contact pairs) must leave every bit of them as it is.
TEST_F(PhysicsEndToEndTest, ATumblingStackSettlesToTheSamePosesAndMessagesBitForBit)
{
    Orvex::GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), false);
    ground.GetTransformPtr()->SetLocalScale(Vector3f(20, 1, 20));
    std::vector<Orvex::GameObject*> boxes;
    for (int i = 0; i < 27; ++i)
    {
        const int x = i % 3, z = (i / 3) % 3, y = i / 9;
        // Each layer shifted a little, so that the boxes tip over and touch their neighbours.
        const Vector3f position(float(x) * 1.05f + float(y) * 0.3f, 1.2f + float(y) * 1.1f, float(z) * 1.05f - float(y) * 0.2f);
        const std::string name = "Box" + std::to_string(i);
        boxes.push_back(&MakeBox(name.c_str(), position, true));
        LoadScript(*boxes.back(), Game::CollisionStayReceiver::StaticClass(), true);
    }
    TakeLog();
    RunFrames(90);
    uint64_t digest = 0xcbf29ce484222325ull;
    for (const std::string& entry : TakeLog())
        DigestBytes(digest, entry.c_str(), entry.size() + 1);
    const uint64_t messages = digest;
    for (Orvex::GameObject* box : boxes)
    {
        const Vector3f position = box->GetTransformPtr()->GetPosition();
        const Quaternionf rotation = box->GetTransformPtr()->GetRotation();
        const Rigidbody* body = static_cast<Rigidbody*>(box->GetComponentByExactClassID(ClassID(Rigidbody)));
        ASSERT_NE(nullptr, body);
        const Vector3f velocity = body->GetVelocity(), spin = body->GetAngularVelocity();
        DigestBytes(digest, &position, sizeof(position));
        DigestBytes(digest, &rotation, sizeof(rotation));
        DigestBytes(digest, &velocity, sizeof(velocity));
        DigestBytes(digest, &spin, sizeof(spin));
    }
    EXPECT_EQ(0x5e3d3b0658864a27ull, messages) << std::hex << messages;
    EXPECT_EQ(0x913687749fcbcf33ull, digest) << std::hex << digest;
    // Still moving somewhere, or the scene would not test the step's contact work.
    EXPECT_LT(boxes.back()->GetTransformPtr()->GetPosition().y, 3.4f);
}

// Drag, angular drag and gravity changed while a body is in the air reach Bullet at the next
// step, though the step gives Bullet only the settings that changed.
TEST_F(PhysicsEndToEndTest, SettingsChangedInFlightTakeEffectAtTheNextStep)
{
    struct Case
    {
        const char* what;
        std::function<void(Rigidbody&)> change;
        // Of the velocity at the change and ten frames later.
        std::function<void(const Vector3f&, const Vector3f&, const Vector3f&, const Vector3f&)> expect;
    };
    const Case cases[] = {
        {"gravity off", [](Rigidbody& body) { body.SetUseGravity(false); },
         [](const Vector3f& before, const Vector3f& after, const Vector3f&, const Vector3f&) {
             EXPECT_LT(before.y, -1.0f);
             EXPECT_NEAR(before.y, after.y, 1e-4f);
         }},
        {"drag raised", [](Rigidbody& body) { body.SetDrag(20.0f); },
         [](const Vector3f& before, const Vector3f& after, const Vector3f&, const Vector3f&) {
             EXPECT_LT(before.y, -1.0f);
             EXPECT_GT(after.y, 0.5f * before.y);
         }},
        {"angular drag raised", [](Rigidbody& body) { body.SetAngularDrag(20.0f); },
         [](const Vector3f&, const Vector3f&, const Vector3f& spinBefore, const Vector3f& spinAfter) {
             EXPECT_GT(spinBefore.y, 3.0f);
             EXPECT_LT(spinAfter.y, 0.5f * spinBefore.y);
         }},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // High above anything, each case at its own place.
        Orvex::GameObject& box = MakeBox(c.what, Vector3f(float(i) * 10.0f, 100.0f, 0), true);
        Rigidbody& body = *static_cast<Rigidbody*>(box.GetComponentByExactClassID(ClassID(Rigidbody)));
        body.SetAngularVelocity(Vector3f(0, 5, 0));
        RunFrames(10);
        const Vector3f before = body.GetVelocity(), spinBefore = body.GetAngularVelocity();
        c.change(body);
        RunFrames(10);
        c.expect(before, body.GetVelocity(), spinBefore, body.GetAngularVelocity());
    }
}
} // namespace PhysicsEndToEndTestsFile
