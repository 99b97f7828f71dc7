// Explosion forces on 2D bodies: what an exploded body gains in a step equals what the same
// force pushed straight on it gives; a "Ball" and a body-less object are left alone.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Transform.h"
#include "../GameFlowTestSupport.h"

namespace flowtest
{
namespace
{
class ExplosionForceTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        Physics2DModule::Shutdown();
        Physics2DModule::Initialize();
        m_Settings = static_cast<Physics2DSettings*>(
            Object::Produce(ClassID(Physics2DSettings), 0, kMemManager, ObjectCreationMode::Default));
        m_Settings->Reset();
        SetManagerByIndex(kPhysics2DSettings, m_Settings);
        m_PreviousTags = OptionalManagerByIndex(kTagManager);
        m_Tags = Object::Produce(ClassID(TagManager), 0, kMemManager, ObjectCreationMode::Default);
        m_Tags->Reset();
        static_cast<TagManager*>(m_Tags)->RegisterTag(TagManager::kFirstUserTag, "Ball");
        SetManagerByIndex(kTagManager, m_Tags);
    }
    void TearDown() override
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroyObjectImmediate(*it);
        m_Objects.clear();
        SetManagerByIndex(kPhysics2DSettings, nullptr);
        DestroySingleObject(m_Settings);
        SetManagerByIndex(kTagManager, m_PreviousTags);
        DestroySingleObject(m_Tags);
        Physics2DModule::Shutdown();
        Physics2DModule::DestroyManager();
        GameFlowTest::TearDown();
    }

    Ref<OrvexEngine::GameObject> Make(const char* name, const Vector3f& at, bool body, bool ball = false)
    {
        Orvex::GameObject& go = CreateGameObjectWithComponents(name, "Transform", body ? "Rigidbody2D" : nullptr, nullptr);
        go.GetTransformPtr()->SetPosition(at);
        if (ball)
            go.SetTag(TagManager::kFirstUserTag);
        m_Objects.push_back(&go);
        return Ref<OrvexEngine::GameObject>(dynamic_cast<OrvexEngine::GameObject*>(WrapperOf(&go).Get()));
    }

    static OrvexEngine::Vector2 Velocity(const Ref<OrvexEngine::GameObject>& go)
    {
        return go->get_transform()->GetComponent<OrvexEngine::Rigidbody2D>()->get_velocity();
    }

private:
    Physics2DSettings* m_Settings = nullptr;
    Object* m_Tags = nullptr;
    Object* m_PreviousTags = nullptr;
    std::vector<Orvex::GameObject*> m_Objects;
};
} // namespace

TEST_F(ExplosionForceTest, TheForceFallsOffWithDistanceAndSkipsTheBall)
{
    // 2.5 along (3, 4)/5 from the centre at (1, 1): a push of 10 × (1 − 2.5 / 5) = 5.
    Ref<OrvexEngine::GameObject> hit = Make("Hit", Vector3f(1.0f + 1.5f, 1.0f + 2.0f, 0.0f), true);
    Ref<OrvexEngine::GameObject> reference = Make("Reference", Vector3f(40.0f, 0.0f, 0.0f), true);
    Ref<OrvexEngine::GameObject> ball = Make("Ball", Vector3f(1.0f, 2.0f, 0.0f), true, true);
    Ref<OrvexEngine::GameObject> still = Make("Still", Vector3f(-40.0f, 0.0f, 0.0f), true);
    Ref<OrvexEngine::GameObject> bodiless = Make("Bodiless", Vector3f(1.0f, 0.0f, 0.0f), false);
    ScriptArray<Ref<OrvexEngine::GameObject>> all = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
    all.Set(0, hit);
    all.Set(1, ball);
    all.Set(2, bodiless);
    Game::SoccerUtilities::AddExplosionForce(all, 10.0f, OrvexEngine::Vector3(1.0f, 1.0f, 0.0f), 5.0f);
    reference->get_transform()->GetComponent<OrvexEngine::Rigidbody2D>()->AddForce(OrvexEngine::Vector2(3.0f, 4.0f));
    RunFrame(0.02);

    OrvexEngine::Vector2 pushed = Velocity(hit), expected = Velocity(reference);
    EXPECT_GT(std::fabs(pushed.x), 0.0f);
    EXPECT_NEAR(expected.x, pushed.x, 1e-5f);
    EXPECT_NEAR(expected.y, pushed.y, 1e-5f);
    EXPECT_NEAR(Velocity(still).x, Velocity(ball).x, 1e-6f);
    EXPECT_NEAR(Velocity(still).y, Velocity(ball).y, 1e-6f);
}
} // namespace flowtest
