// What the loaded settings change in a running world: the layer matrix, the query rules for
// triggers and start points, the sleep time and the contact-callback rule; and a collider of
// several fixtures meeting another once.
#include <cmath>
#include <string>
#include <vector>
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DSettingsEffectTestsFile
{
using namespace physics2dtest;

namespace
{
class Physics2DSettingsEffectTest : public Physics2DWithSettingsTest
{
protected:
    // A floor whose top is at y = 0.5.
    Orvex::GameObject& MakeFloor(bool recorder = false)
    {
        Orvex::GameObject& floor = MakeObject("Floor", Vector3f(0.0f, 0.0f, 0.0f), recorder);
        Add<BoxCollider2D>(floor).SetSize(Vector2f(20.0f, 1.0f));
        return floor;
    }
    std::vector<std::string> DeliverWhileDisablingTheBall(bool changeStopsCallbacks);
};

int CountLines(const std::vector<std::string>& lines, const std::string& line)
{
    int count = 0;
    for (const std::string& each : lines)
        count += each == line ? 1 : 0;
    return count;
}
} // namespace

TEST_F(Physics2DSettingsEffectTest, IgnoredLayersPassThroughEachOther)
{
    Orvex::GameObject& floor = MakeFloor();
    floor.SetLayer(8);
    Orvex::GameObject& crate = MakeObject("Crate", Vector3f(0.0f, 2.0f, 0.0f));
    crate.SetLayer(9);
    Add<BoxCollider2D>(crate);
    Add<Rigidbody2D>(crate);
    m_Settings->IgnoreLayerCollision(8, 9, true);
    Step(50);
    EXPECT_LT(crate.GetTransformPtr()->GetPosition().y, -1.0f);

    m_Settings->IgnoreLayerCollision(8, 9, false);
    Orvex::GameObject& second = MakeObject("Second", Vector3f(0.0f, 2.0f, 0.0f));
    second.SetLayer(9);
    Add<BoxCollider2D>(second);
    Add<Rigidbody2D>(second);
    Step(50);
    EXPECT_NEAR(1.0f, second.GetTransformPtr()->GetPosition().y, 0.05f);
}

// The layer change refilters the touching fixtures: the pair ends in the next step with one
// exit to each side, and nothing follows it.
TEST_F(Physics2DSettingsEffectTest, ALayerChangeToAnIgnoredLayerEndsATouchingPairWithOneExit)
{
    MakeFloor(true).SetLayer(8);
    Orvex::GameObject& crate = MakeObject("Crate", Vector3f(0.0f, 1.0f, 0.0f), true);
    Add<BoxCollider2D>(crate);
    Add<Rigidbody2D>(crate);
    m_Settings->IgnoreLayerCollision(8, 9, true);
    Step(10);
    ASSERT_EQ(1, CountLines(MessageLines(), "Crate OnCollisionEnter2D Floor"));
    Received().clear();
    crate.SetLayer(9);
    Step(1);
    std::vector<std::string> lines = MessageLines();
    EXPECT_EQ(1, CountLines(lines, "Crate OnCollisionExit2D Floor"));
    EXPECT_EQ(1, CountLines(lines, "Floor OnCollisionExit2D Crate"));
    EXPECT_EQ(2u, lines.size());
    Received().clear();
    Step(3);
    EXPECT_TRUE(MessageLines().empty());
}

TEST_F(Physics2DSettingsEffectTest, RaycastsSkipTriggersWhenTheSettingSaysSo)
{
    Orvex::GameObject& sensor = MakeObject("Sensor", Vector3f(5.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(sensor).SetIsTrigger(true);
    Physics2DManager& manager = *GetPhysics2DManagerPtr();
    RaycastHit2D hit;
    EXPECT_EQ(1, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, &hit, 1));
    EXPECT_NEAR(4.5f, hit.distance, 1e-3f);
    m_Settings->GetValuesForWriting().raycastsHitTriggers = false;
    EXPECT_EQ(0, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, &hit, 1));
}

TEST_F(Physics2DSettingsEffectTest, RaycastsStartingInsideSkipThatColliderWhenTheSettingSaysSo)
{
    Orvex::GameObject& near = MakeObject("Near", Vector3f(0.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(near);
    Orvex::GameObject& far = MakeObject("Far", Vector3f(4.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(far);
    Physics2DManager& manager = *GetPhysics2DManagerPtr();
    RaycastHit2D hits[2];
    ASSERT_EQ(2, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, hits, 2));
    EXPECT_FLOAT_EQ(0.0f, hits[0].fraction);
    m_Settings->GetValuesForWriting().raycastsStartInColliders = false;
    ASSERT_EQ(1, manager.Raycast(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, -5, -INFINITY, INFINITY, hits, 2));
    EXPECT_NEAR(3.5f, hits[0].distance, 1e-3f);
}

TEST_F(Physics2DSettingsEffectTest, AShorterSleepTimePutsARestingBodyToSleepSooner)
{
    MakeFloor();
    Orvex::GameObject& crate = MakeObject("Crate", Vector3f(0.0f, 1.0f, 0.0f));
    Add<BoxCollider2D>(crate);
    Rigidbody2D& body = Add<Rigidbody2D>(crate);
    Step(12);
    // Box2D's own half second has not passed yet.
    EXPECT_TRUE(body.GetBody()->IsAwake());

    m_Settings->GetValuesForWriting().timeToSleep = 0.1f;
    m_Settings->ApplyTuning();
    Orvex::GameObject& other = MakeObject("Other", Vector3f(3.0f, 1.0f, 0.0f));
    Add<BoxCollider2D>(other);
    Rigidbody2D& otherBody = Add<Rigidbody2D>(other);
    Step(12);
    EXPECT_FALSE(otherBody.GetBody()->IsAwake());
}

TEST_F(Physics2DSettingsEffectTest, AConcaveColliderOfSeveralPiecesEntersOnce)
{
    MakeFloor(true);
    Orvex::GameObject& cup = MakeObject("Cup", Vector3f(0.0f, 0.6f, 0.0f), true);
    Polygon2D shape;
    Polygon2D::TPath outline;
    for (const Vector2f& point : {Vector2f(-2, 0), Vector2f(2, 0), Vector2f(2, 2), Vector2f(1, 2), Vector2f(1, 1),
                                  Vector2f(-1, 1), Vector2f(-1, 2), Vector2f(-2, 2)})
        outline.push_back(point);
    shape.SetPath(0, outline);
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(cup);
    polygon.SetPolygon(shape);
    Add<Rigidbody2D>(cup);
    ASSERT_GT(polygon.GetFixtures().size(), 1u);
    Step(30);
    const std::vector<std::string> lines = MessageLines();
    EXPECT_EQ(1, CountLines(lines, "Cup OnCollisionEnter2D Floor"));
    EXPECT_EQ(1, CountLines(lines, "Floor OnCollisionEnter2D Cup"));
    EXPECT_EQ(0, CountLines(lines, "Cup OnCollisionExit2D Floor"));
}

// The platform has no body and is side A: its game object hears first, the ball's second.
// Disabling the ball's collider from the platform's enter drops the report under delivery.
std::vector<std::string> Physics2DSettingsEffectTest::DeliverWhileDisablingTheBall(bool changeStopsCallbacks)
{
    m_Settings->GetValuesForWriting().changeStopsCallbacks = changeStopsCallbacks;
    Orvex::GameObject& platform = MakeObject("Platform", Vector3f(0.0f, 0.0f, 0.0f), true);
    Add<BoxCollider2D>(platform).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = MakeObject("Ball", Vector3f(0.0f, 1.2f, 0.0f), true);
    CircleCollider2D& circle = Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball);
    OnReceived() = [&circle](const ReceivedMessage& message) {
        if (message.receiver == "Platform" && message.message == "OnCollisionEnter2D")
            circle.SetEnabled(false);
    };
    Step(20);
    return MessageLines();
}

TEST_F(Physics2DSettingsEffectTest, ADroppedReportStillReachesTheOtherSide)
{
    const std::vector<std::string> lines = DeliverWhileDisablingTheBall(false);
    EXPECT_EQ(1, CountLines(lines, "Platform OnCollisionEnter2D Ball"));
    EXPECT_EQ(1, CountLines(lines, "Ball OnCollisionEnter2D Platform"));
    // A disabled collider's contacts end without exit messages.
    EXPECT_EQ(0, CountLines(lines, "Ball OnCollisionExit2D Platform"));
}

TEST_F(Physics2DSettingsEffectTest, ADroppedReportStopsWhenChangesStopCallbacks)
{
    const std::vector<std::string> lines = DeliverWhileDisablingTheBall(true);
    EXPECT_EQ(1, CountLines(lines, "Platform OnCollisionEnter2D Ball"));
    EXPECT_EQ(0, CountLines(lines, "Ball OnCollisionEnter2D Platform"));
    EXPECT_EQ(0, CountLines(lines, "Ball OnCollisionExit2D Platform"));
}
} // namespace Physics2DSettingsEffectTestsFile
