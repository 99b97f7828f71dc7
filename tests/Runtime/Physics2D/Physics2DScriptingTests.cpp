#include <cmath>
#include <string>
#include <vector>
#include "Physics2DTestSupport.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Transform.h"
#include "ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"

namespace Game
{
// Logs the 2D contact messages it receives as script code sees them.
class ContactScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ContactScript)
public:
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision) { Record("Enter", collision); }
    void OnCollisionExit2D(const Ref<OrvexEngine::Collision2D>& collision) { Record("Exit", collision); }
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& other)
    {
        Lines().push_back(Name() + " TriggerEnter " + std::string(other->get_gameObject()->get_name().View()));
    }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<Ref<OrvexEngine::Collision2D>>& Kept()
    {
        static std::vector<Ref<OrvexEngine::Collision2D>> kept;
        return kept;
    }

private:
    std::string Name() { return std::string(get_gameObject()->get_name().View()); }
    void Record(const char* what, const Ref<OrvexEngine::Collision2D>& collision)
    {
        std::string line = Name() + " " + what + " " + std::string(collision->get_gameObject()->get_name().View());
        const ScriptArray<OrvexEngine::ContactPoint2D> contacts = collision->get_contacts();
        if (!contacts.IsNull() && contacts.Length() > 0)
            line += contacts[0].m_Normal.y > 0.5f ? " up" : (contacts[0].m_Normal.y < -0.5f ? " down" : " side");
        Lines().push_back(line);
        Kept().push_back(collision);
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::ContactScript, "Game.dll", "Game", "ContactScript", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionEnter2D);
    ORVEX_METHOD(OnCollisionExit2D);
    ORVEX_METHOD(OnTriggerEnter2D);
}

namespace Game
{
// Keeps the stays it receives: the other object and the contact points.
class StayScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(StayScript)
public:
    void OnCollisionStay2D(const Ref<OrvexEngine::Collision2D>& collision)
    {
        Stays().push_back(collision);
    }
    static std::vector<Ref<OrvexEngine::Collision2D>>& Stays()
    {
        static std::vector<Ref<OrvexEngine::Collision2D>> stays;
        return stays;
    }
};
} // namespace Game

ORVEX_SCRIPT_CLASS(Game::StayScript, "Game.dll", "Game", "StayScript", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(OnCollisionStay2D);
}

namespace
{
using physics2dtest::AddComponentOfClass;

class Physics2DScriptingTest : public scripttest::ScriptHostTest
{
public:
    // Scripts are the only receivers here, as in the player.
    static void SetUpTestSuite() { physics2dtest::Physics2DTest::RegisterClasses(false); }

protected:
    void SetUp() override
    {
        Game::ContactScript::StaticClass();
        Game::StayScript::StaticClass();
        ScriptHostTest::SetUp();
        Physics2DModule::Shutdown();
        Physics2DModule::Initialize();
        m_Settings = static_cast<Physics2DSettings*>(
            Object::Produce(ClassID(Physics2DSettings), 0, kMemManager, ObjectCreationMode::Default));
        m_Settings->Reset();
        SetManagerByIndex(kPhysics2DSettings, m_Settings);
        Game::ContactScript::Lines().clear();
    }
    void TearDown() override
    {
        Game::ContactScript::Kept().clear();
        Game::StayScript::Stays().clear();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_Objects.clear();
        SetManagerByIndex(kPhysics2DSettings, nullptr);
        DestroySingleObject(m_Settings);
        Physics2DModule::Shutdown();
        Physics2DModule::DestroyManager();
        ScriptHostTest::TearDown();
    }
    Orvex::GameObject& Make(const char* name, const Vector3f& position)
    {
        Orvex::GameObject& go = CreateGameObjectWithComponents(name, "Transform", nullptr);
        go.GetTransformPtr()->SetPosition(position);
        m_Objects.push_back(&go);
        return go;
    }
    template <class Api> Ref<Api> ApiOf(Object& native)
    {
        Ref<ScriptingObject> wrapper = WrapperOf(&native);
        return Ref<Api>(dynamic_cast<Api*>(wrapper.Get()));
    }

    Physics2DSettings* m_Settings = nullptr;
    std::vector<Orvex::GameObject*> m_Objects;
};

TEST_F(Physics2DScriptingTest, ScriptsReceiveCollision2DWithTheOtherSideAndTheirOwnNormal)
{
    Orvex::GameObject& platform = Make("Platform", Vector3f(0.0f, 0.0f, 0.0f));
    static_cast<BoxCollider2D&>(AddComponentOfClass(platform, ClassID(BoxCollider2D))).SetSize(Vector2f(10.0f, 1.0f));
    AddScript(platform, Game::ContactScript::StaticClass());
    Orvex::GameObject& ball = Make("Ball", Vector3f(0.0f, 1.2f, 0.0f));
    AddComponentOfClass(ball, ClassID(CircleCollider2D));
    AddComponentOfClass(ball, ClassID(Rigidbody2D));
    AddScript(ball, Game::ContactScript::StaticClass());
    LogCapture log;
    for (int i = 0; i < 30; ++i)
        RunFrame(0.02);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_NEAR(1.0f, ball.GetTransformPtr()->GetPosition().y, 0.05f);
    const std::vector<std::string> expected = {"Platform Enter Ball down", "Ball Enter Platform up"};
    EXPECT_EQ(expected, Game::ContactScript::Lines());
    // Each receiver got its own object.
    ASSERT_EQ(2u, Game::ContactScript::Kept().size());
    EXPECT_NE(Game::ContactScript::Kept()[0].Get(), Game::ContactScript::Kept()[1].Get());
    EXPECT_EQ(nullptr, Game::ContactScript::Kept()[1]->get_rigidbody());
}

// While nobody receives collision messages the steps keep no contact data; a receiver that
// comes later, when Box2D no longer updates the sleeping pair, still gets where it touches.
TEST_F(Physics2DScriptingTest, AReceiverAddedToASleepingBodyGetsItsRestingContact)
{
    Orvex::GameObject& platform = Make("Platform", Vector3f(0.0f, 0.0f, 0.0f));
    static_cast<BoxCollider2D&>(AddComponentOfClass(platform, ClassID(BoxCollider2D))).SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = Make("Ball", Vector3f(0.0f, 1.2f, 0.0f));
    AddComponentOfClass(ball, ClassID(CircleCollider2D));
    Rigidbody2D& body = static_cast<Rigidbody2D&>(AddComponentOfClass(ball, ClassID(Rigidbody2D)));
    for (int i = 0; i < 100 && !body.IsBodyAsleep(); ++i)
        RunFrame(0.02);
    ASSERT_TRUE(body.IsBodyAsleep());
    AddScript(ball, Game::StayScript::StaticClass());
    AddScript(platform, Game::StayScript::StaticClass());
    RunFrame(0.02);
    const std::vector<Ref<OrvexEngine::Collision2D>>& stays = Game::StayScript::Stays();
    ASSERT_EQ(2u, stays.size());
    for (size_t i = 0; i < stays.size(); ++i)
    {
        const ScriptArray<OrvexEngine::ContactPoint2D> contacts = stays[i]->get_contacts();
        ASSERT_FALSE(contacts.IsNull());
        ASSERT_EQ(1, contacts.Length());
        EXPECT_NEAR(0.5f, contacts[0].m_Point.y, 0.02f);
        EXPECT_NEAR(0.0f, contacts[0].m_Point.x, 0.02f);
    }
    // The ball's side hears of the platform below it, the platform's of the ball above.
    const bool ballFirst = std::string(stays[0]->get_gameObject()->get_name().View()) == "Platform";
    const Ref<OrvexEngine::Collision2D>& toBall = ballFirst ? stays[0] : stays[1];
    const Ref<OrvexEngine::Collision2D>& toPlatform = ballFirst ? stays[1] : stays[0];
    EXPECT_NEAR(1.0f, toBall->get_contacts()[0].m_Normal.y, 1e-3f);
    EXPECT_NEAR(-1.0f, toPlatform->get_contacts()[0].m_Normal.y, 1e-3f);

    // Without the ball's script only the platform hears of the next stay.
    DestroyObjectImmediate(ball.GetComponentPtrAtIndex(ball.GetComponentCount() - 1));
    RunFrame(0.02);
    EXPECT_EQ(3u, stays.size());
}

// Pairs that no script hears of are passed over by the report pass, yet they still leave
// when their collider is disabled or their bodies part, and a receiver added later hears of
// the exit of a pair that began before it came.
TEST_F(Physics2DScriptingTest, PairsNobodyHearsOfStillDropAndEnd)
{
    Orvex::GameObject& platform = Make("Platform", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D& floor = static_cast<BoxCollider2D&>(AddComponentOfClass(platform, ClassID(BoxCollider2D)));
    floor.SetSize(Vector2f(10.0f, 1.0f));
    Orvex::GameObject& ball = Make("Ball", Vector3f(0.0f, 1.2f, 0.0f));
    AddComponentOfClass(ball, ClassID(CircleCollider2D));
    AddComponentOfClass(ball, ClassID(Rigidbody2D));
    const CollisionListener2D& listener = GetPhysics2DWorld()->GetListener();
    for (int i = 0; i < 20; ++i)
        RunFrame(0.02);
    EXPECT_EQ(1u, listener.GetPairCount());
    floor.SetEnabled(false);
    RunFrame(0.02);
    EXPECT_EQ(0u, listener.GetPairCount());
    floor.SetEnabled(true);
    for (int i = 0; i < 5; ++i)
        RunFrame(0.02);
    EXPECT_EQ(1u, listener.GetPairCount());
    ball.GetTransformPtr()->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    RunFrame(0.02);
    EXPECT_EQ(0u, listener.GetPairCount());
    ball.GetTransformPtr()->SetPosition(Vector3f(0.0f, 1.0f, 0.0f));
    for (int i = 0; i < 5; ++i)
        RunFrame(0.02);
    EXPECT_EQ(1u, listener.GetPairCount());
    AddScript(ball, Game::ContactScript::StaticClass());
    RunFrame(0.02);
    ball.GetTransformPtr()->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    RunFrame(0.02);
    EXPECT_EQ(0u, listener.GetPairCount());
    const std::vector<std::string> expected = {"Ball Exit Platform up"};
    EXPECT_EQ(expected, Game::ContactScript::Lines());
}

TEST_F(Physics2DScriptingTest, QueriesThroughTheApiConvertCollidersAndHonourCapacity)
{
    for (int i = 0; i < 3; ++i)
        AddComponentOfClass(Make("Box", Vector3f(5.0f + 3.0f * float(i), 0.0f, 0.0f)), ClassID(BoxCollider2D));
    using OrvexEngine::Physics2D;
    using OrvexEngine::Vector2;
    ScriptArray<OrvexEngine::RaycastHit2D> two = ScriptArray<OrvexEngine::RaycastHit2D>::New(2);
    EXPECT_EQ(2, Physics2D::RaycastNonAlloc(Vector2(0, 0), Vector2(1, 0), two, INFINITY, -5));
    EXPECT_TRUE(OrvexEngine::RaycastHit2D::op_Implicit(two[0]));
    EXPECT_TRUE(bool(two[1].m_Collider));
    EXPECT_EQ(0, Physics2D::RaycastNonAlloc(Vector2(0, 0), Vector2(1, 0), nullptr, INFINITY, -5));
    const OrvexEngine::RaycastHit2D miss = Physics2D::Raycast(Vector2(0, 5), Vector2(1, 0));
    EXPECT_FALSE(OrvexEngine::RaycastHit2D::op_Implicit(miss));
    EXPECT_EQ(nullptr, miss.get_transform());
    const OrvexEngine::RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0));
    EXPECT_NEAR(4.5f, hit.m_Fraction, 1e-3f);
    EXPECT_EQ(nullptr, hit.get_rigidbody());
    const ScriptArray<Ref<OrvexEngine::Collider2D>> none = Physics2D::OverlapPointAll(Vector2(0, 50), -1);
    ASSERT_FALSE(none.IsNull());
    EXPECT_EQ(0, none.Length());
}

TEST_F(Physics2DScriptingTest, ApiCallsReachTheBodyAndDestroyedCollidersRaise)
{
    Orvex::GameObject& go = Make("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Object& box = AddComponentOfClass(go, ClassID(BoxCollider2D));
    Rigidbody2D& native = static_cast<Rigidbody2D&>(AddComponentOfClass(go, ClassID(Rigidbody2D)));
    Ref<OrvexEngine::Rigidbody2D> body = ApiOf<OrvexEngine::Rigidbody2D>(native);
    ASSERT_TRUE(bool(body));
    body->set_mass(2.0f);
    EXPECT_FLOAT_EQ(2.0f, body->get_mass());
    body->set_velocity(OrvexEngine::Vector2(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(3.0f, native.GetVelocity().x);
    Ref<OrvexEngine::BoxCollider2D> collider = ApiOf<OrvexEngine::BoxCollider2D>(box);
    EXPECT_TRUE(collider->get_attachedRigidbody() == body);
    collider->set_size(OrvexEngine::Vector2(0.0f, -5.0f));
    EXPECT_FLOAT_EQ(1e-4f, collider->get_size().x);
    DestroyObjectImmediate(&box);
    EXPECT_THROW(collider->get_size(), NullReferenceException);
}

TEST_F(Physics2DScriptingTest, AddForceFromAScriptIsAForceNotAnImpulse)
{
    Orvex::GameObject& go = Make("Pushed", Vector3f(0.0f, 0.0f, 0.0f));
    AddComponentOfClass(go, ClassID(CircleCollider2D));
    Rigidbody2D& native = static_cast<Rigidbody2D&>(AddComponentOfClass(go, ClassID(Rigidbody2D)));
    Ref<OrvexEngine::Rigidbody2D> body = ApiOf<OrvexEngine::Rigidbody2D>(native);
    ASSERT_TRUE(bool(body));
    body->set_mass(1.0f);
    body->AddForce(OrvexEngine::Vector2(10.0f, 0.0f));
    RunFrame(0.02);
    // Over one fixed step a force of 10 moves a unit mass by far less than an impulse of 10.
    EXPECT_GT(native.GetVelocity().x, 0.0f);
    EXPECT_LT(native.GetVelocity().x, 1.0f);
}

TEST_F(Physics2DScriptingTest, IgnoreLayerCollisionIsSymmetricAndRefusesLayer32)
{
    OrvexEngine::Physics2D::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(m_Settings->GetIgnoreLayerCollision(9, 8));
    LogCapture log;
    OrvexEngine::Physics2D::IgnoreLayerCollision(32, 1, true);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Failed IgnoreLayerCollision : layer numbers must be between 0 and 31", log.messages[0]);
    OrvexEngine::Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(m_Settings->GetIgnoreLayerCollision(8, 9));
}

TEST_F(Physics2DScriptingTest, PolygonPointsAreTheFirstPath)
{
    Orvex::GameObject& go = Make("Polygon", Vector3f(0.0f, 0.0f, 0.0f));
    PolygonCollider2D& polygon = static_cast<PolygonCollider2D&>(AddComponentOfClass(go, ClassID(PolygonCollider2D)));
    Polygon2D paths;
    paths.SetPathCount(2);
    Polygon2D::TPath first;
    first.push_back(Vector2f(0, 0));
    first.push_back(Vector2f(1, 0));
    first.push_back(Vector2f(0, 1));
    Polygon2D::TPath second = first;
    second.push_back(Vector2f(5, 5));
    paths.SetPath(0, first);
    paths.SetPath(1, second);
    polygon.SetPolygon(paths);
    const ScriptArray<OrvexEngine::Vector2> points = ApiOf<OrvexEngine::PolygonCollider2D>(polygon)->get_points();
    ASSERT_EQ(3, points.Length());
    EXPECT_FLOAT_EQ(1.0f, points[1].x);
}
} // namespace
