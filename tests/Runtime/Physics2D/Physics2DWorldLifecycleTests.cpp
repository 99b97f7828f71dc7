// The world replaced after a scene unload once nothing but its bare ground body is left, and
// the settings' gravity waking the bodies it acts on.
#include <box2d/box2d.h>
#include "Physics2DTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Modules/ModuleCallbackTable.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace Physics2DWorldLifecycleTestsFile
{
using namespace physics2dtest;

namespace
{
using Physics2DWorldLifecycleTest = Physics2DWithSettingsTest;
} // namespace

TEST_F(Physics2DWorldLifecycleTest, SceneUnloadReplacesOnlyABareWorldWithTheSettingsGravity)
{
    enum class Left
    {
        Nothing,
        Body,
        GroundFixture,
    };
    struct Case
    {
        const char* name;
        Left left;
        bool replaced;
    };
    const Case cases[] = {
        {"nothing left", Left::Nothing, true},
        {"a body left", Left::Body, false},
        {"a fixture on the ground body", Left::GroundFixture, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.left == Left::Body)
            Add<Rigidbody2D>(MakeObject("Body", Vector3f(0.0f, 0.0f, 0.0f)));
        if (c.left == Left::GroundFixture)
            Add<BoxCollider2D>(MakeObject("Wall", Vector3f(0.0f, 0.0f, 0.0f)));
        // Stored gravity the running world has not been given.
        m_Settings->GetValuesForWriting().gravity = Vector2f(1.0f, -4.0f);
        GetGlobalCallbacks().afterSceneUnload.Invoke();
        const b2World& world = *GetPhysics2DWorld()->GetWorld();
        EXPECT_FLOAT_EQ(c.replaced ? 1.0f : 0.0f, world.GetGravity().x);
        EXPECT_FLOAT_EQ(c.replaced ? -4.0f : -9.81f, world.GetGravity().y);
        ASSERT_NE(nullptr, GetPhysics2DWorld()->GetGroundBody());
        EXPECT_EQ(b2_staticBody, GetPhysics2DWorld()->GetGroundBody()->GetType());
        TearDown();
        SetUp();
    }
}

TEST_F(Physics2DWorldLifecycleTest, LoadedGravityWakesOnlyDynamicBodiesItActsOn)
{
    Orvex::GameObject& falling = MakeObject("Falling", Vector3f(0.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(falling);
    Rigidbody2D& dynamicBody = Add<Rigidbody2D>(falling);
    Orvex::GameObject& floating = MakeObject("Floating", Vector3f(5.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(floating);
    Rigidbody2D& weightless = Add<Rigidbody2D>(floating);
    weightless.SetGravityScale(0.0f);
    Orvex::GameObject& carried = MakeObject("Carried", Vector3f(10.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(carried);
    Rigidbody2D& kinematic = Add<Rigidbody2D>(carried);
    kinematic.SetIsKinematic(true);
    const auto sleepAll = [&]() {
        for (Rigidbody2D* body : {&dynamicBody, &weightless, &kinematic})
            body->SetSleeping(true);
    };

    sleepAll();
    m_Settings->GetValuesForWriting().gravity = Vector2f(0.0f, 0.0f);
    m_Settings->AfterLoad(AfterLoadMode(0));
    EXPECT_TRUE(dynamicBody.IsBodyAsleep());
    EXPECT_FLOAT_EQ(0.0f, GetPhysics2DWorld()->GetWorld()->GetGravity().y);

    m_Settings->GetValuesForWriting().gravity = Vector2f(0.0f, -9.81f);
    m_Settings->AfterLoad(AfterLoadMode(0));
    EXPECT_FALSE(dynamicBody.IsBodyAsleep());
    EXPECT_TRUE(weightless.IsBodyAsleep());
    EXPECT_TRUE(kinematic.IsBodyAsleep());
    EXPECT_FLOAT_EQ(-9.81f, GetPhysics2DWorld()->GetWorld()->GetGravity().y);
}

// Like every optional module, the 2D module puts one callback into each of the engine's
// three module lists.
TEST(Physics2DModuleRegistration, FillsOneSlotOfEachModuleList)
{
    ModuleCallbackTable table;
    InitializeModules(table);
    const auto count = [](const auto& list) {
        int filled = 0;
        for (const auto slot : list.slots)
            filled += slot != nullptr ? 1 : 0;
        return filled;
    };
    EXPECT_GE(count(table.initialize), 1);
    EXPECT_EQ(count(table.initialize), count(table.noOperation));
    EXPECT_EQ(count(table.initialize), count(table.cleanup));
}
} // namespace Physics2DWorldLifecycleTestsFile
