// The effects that drive particle systems, seen on the engine's systems themselves: how many
// particles a burst throws and with what speed or gravity, and the helpers that end, hide,
// sort and re-time a system.
#include <cmath>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/CloudGenerator.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/ImpactFX.h"
#include "Game/Effects/ParticleHelpers.h"
#include "LevelTestSupport.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/ParticleSystem/ParticleSystem.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class ParticleEffectTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 20, "Border");
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 21, "Tile");
    }
    void TearDown() override
    {
        for (Ref<GameObject>* shared :
             {&Game::ImpactFX::grassParticles, &Game::ImpactFX::stoneParticles, &Game::ImpactFX::shockwave})
        {
            if (*shared)
                OrvexEngine::Object::DestroyImmediate(*shared);
            *shared = nullptr;
        }
        for (const Ref<GameObject>& made : m_Clones)
            if (made)
                OrvexEngine::Object::DestroyImmediate(made);
        m_Clones.clear();
        OrvexEngine::Time::set_timeScale(1.0f);
        LevelTest::TearDown();
    }
    // An object with a stopped, empty system that emits only on demand.
    Ref<GameObject> WithSystem(const char* name, float lifetime = 1.0f)
    {
        Ref<GameObject> holder = New(name);
        Ref<OrvexEngine::ParticleSystem> system = holder->AddComponent<OrvexEngine::ParticleSystem>();
        ::ParticleSystem& native = Native(system);
        native.Stop();
        native.Clear();
        native.GetShapeModule().SetEnabled(false);
        system->set_emissionRate(0.0f);
        native.GetInitialModule().startLifetime.scalar = lifetime;
        return holder;
    }
    static ::ParticleSystem& Native(const Ref<OrvexEngine::ParticleSystem>& system)
    {
        return *static_cast<::ParticleSystem*>(system->GetCachedPtr());
    }
    static ::ParticleSystem& Native(const Ref<GameObject>& holder)
    {
        return Native(holder->GetComponent<OrvexEngine::ParticleSystem>());
    }
    // What the physics reports for a hit of the ball on an object of that tag.
    Ref<OrvexEngine::Collision2D> Hit(const char* tag, Vector2 normal, Vector2 relativeVelocity)
    {
        Ref<GameObject> other = New("Other");
        if (tag != nullptr)
            other->set_tag(tag);
        Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
        col->m_Collider = other->AddComponent<OrvexEngine::BoxCollider2D>();
        col->m_RelativeVelocity = relativeVelocity;
        col->m_Contacts = ScriptArray<OrvexEngine::ContactPoint2D>::New(1);
        OrvexEngine::ContactPoint2D contact;
        contact.m_Point = Vector2(2.0f, 1.0f);
        contact.m_Normal = normal;
        col->m_Contacts.Set(0, contact);
        return col;
    }
    void KeepClone(const Ref<GameObject>& clone) { m_Clones.push_back(clone); }

private:
    std::vector<Ref<GameObject>> m_Clones;
};

TEST_F(ParticleEffectTest, AnImpactThrowsSevenParticlesFasterForAHarderHitOrOnlyShowsItsShockWave)
{
    using Game::ImpactType;
    const struct
    {
        ImpactType type;
        const char* tag;
        Vector2 velocity;
        float threshold;
        size_t particles;
        float speed;
    } cases[] = {
        // The start speed is the hit's speed mapped from 0 to 30 onto 0 to 7, clamped.
        {ImpactType::GRASS, "Tile", {0, 8}, 7.0f, 7, 8.0f * 7.0f / 30.0f},
        {ImpactType::GRASS, "Tile", {0, 3.5f}, 3.0f, 7, 3.5f * 7.0f / 30.0f},
        {ImpactType::GRASS, "Tile", {0, 40}, 7.0f, 7, 7.0f},
        {ImpactType::GRASS, "Tile", {0, 2.5f}, 3.0f, 0, 0.0f},
        {ImpactType::STONE, "Tile", {0, 7}, 7.0f, 7, 7.0f * 7.0f / 30.0f},
        {ImpactType::SHOCKWAVE, "Border", {0, 8}, 7.0f, 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " speed " << c.velocity.y);
        Ref<GameObject> prefab = WithSystem("Burst");
        prefab->SetActive(false);
        Ref<GameObject> ball = New("ImpactBall");
        ball->SetActive(false);
        Ref<Game::ImpactFX> fx = ball->AddComponent<Game::ImpactFX>();
        fx->type = c.type;
        fx->prefab = prefab;
        fx->impactThreshold = c.threshold;
        ball->SetActive(true);
        Frame(1.0 / 60.0);
        Ref<GameObject> shared = c.type == ImpactType::GRASS   ? Game::ImpactFX::grassParticles
                                 : c.type == ImpactType::STONE ? Game::ImpactFX::stoneParticles
                                                               : Game::ImpactFX::shockwave;
        ASSERT_TRUE(shared);
        const Vector2 normal = c.type == ImpactType::STONE ? Vector2(0, -1) : Vector2(0, 1);
        fx->OnCollisionEnter2D(Hit(c.tag, normal, c.velocity));
        ::ParticleSystem& system = Native(shared);
        EXPECT_EQ(system.GetParticleCount(), c.particles);
        if (c.particles > 0)
        {
            EXPECT_FLOAT_EQ(system.GetInitialModule().startSpeed.scalar, c.speed);
        }
        OrvexEngine::Object::DestroyImmediate(shared);
        OrvexEngine::Object::DestroyImmediate(ball);
        OrvexEngine::Object::DestroyImmediate(prefab);
    }
}

TEST_F(ParticleEffectTest, ABallThroughACloudBurstsFiveParticlesFallingAgainstItsFlight)
{
    Ref<GameObject> prefab = WithSystem("CloudPuff");
    prefab->SetActive(false);
    Ref<Game::Cloud> cloud = New("Cloud")->AddComponent<Game::Cloud>();
    cloud->particlePrefab = prefab;

    const struct
    {
        Vector2 velocity;
        float gravity;
    } cases[] = {{{3, 4}, -0.4f}, {{0, -2}, 0.5f}, {{5, 0}, 0.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "velocity (" << c.velocity.x << ", " << c.velocity.y << ")");
        Ref<GameObject> flying = New("Flying");
        flying->get_transform()->set_position(Vector3(4.0f, 6.0f, 0.0f));
        Ref<OrvexEngine::Rigidbody2D> body = flying->AddComponent<OrvexEngine::Rigidbody2D>();
        body->set_velocity(c.velocity);
        Ref<OrvexEngine::BoxCollider2D> collider = flying->AddComponent<OrvexEngine::BoxCollider2D>();
        ASSERT_TRUE(collider->get_attachedRigidbody());
        cloud->OnTriggerEnter2D(collider);
        // The clone of an inactive prefab is inactive: looked up among all systems.
        Ref<GameObject> puff;
        ScriptArray<Ref<OrvexEngine::ParticleSystem>> systems =
            OrvexEngine::Resources::FindObjectsOfTypeAll<OrvexEngine::ParticleSystem>();
        for (int32_t i = 0; i < systems.Length(); ++i)
            if (systems.Get(i)->get_gameObject()->get_name() == "CloudPuff(Clone)")
                puff = systems.Get(i)->get_gameObject();
        ASSERT_TRUE(puff);
        KeepClone(puff);
        ::ParticleSystem& system = Native(puff);
        EXPECT_EQ(system.GetParticleCount(), 5u);
        EXPECT_NEAR(system.GetInitialModule().gravityModifier, c.gravity, 1e-5f);
        const Vector3 at = puff->get_transform()->get_position();
        EXPECT_FLOAT_EQ(at.x, 4.0f);
        EXPECT_FLOAT_EQ(at.y, 6.0f);
        OrvexEngine::Object::DestroyImmediate(puff);
        OrvexEngine::Object::DestroyImmediate(flying);
    }
    // A collider without a body is not the ball.
    Ref<GameObject> still = New("Still");
    cloud->OnTriggerEnter2D(still->AddComponent<OrvexEngine::BoxCollider2D>());
    EXPECT_EQ(Native(prefab).GetParticleCount(), 0u);
}

TEST_F(ParticleEffectTest, OnlyAHitFasterThanOneUnitBurstsTwentyParticles)
{
    const struct
    {
        Vector2 velocity;
        size_t particles;
    } cases[] = {{{0, 1.0f}, 0}, {{0.6f, 0.8f}, 0}, {{0, 1.01f}, 20}, {{-3, 0}, 20}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "velocity (" << c.velocity.x << ", " << c.velocity.y << ")");
        Ref<GameObject> holder = WithSystem("Sparks");
        Ref<Game::EmitParticleOnCollision2D> emitter =
            holder->AddComponent<Game::EmitParticleOnCollision2D>();
        emitter->OnCollisionEnter2D(Hit(nullptr, Vector2(0, 1), c.velocity));
        EXPECT_EQ(Native(holder).GetParticleCount(), c.particles);
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(ParticleEffectTest, ASystemEndsOrHidesAfterOneStartLifetimeOfGameTime)
{
    const struct
    {
        float timeScale;
        double before, after;
    } cases[] = {{1.0f, 0.4, 0.6}, {0.5f, 0.9, 1.1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        OrvexEngine::Time::set_timeScale(c.timeScale);
        Ref<GameObject> ending = WithSystem("Ending", 0.5f);
        ending->AddComponent<Game::AutoDestroyParticleSystem>();
        Ref<GameObject> hiding = WithSystem("Hiding", 0.5f);
        hiding->AddComponent<Game::AutoDisableParticleSystem>();
        RunFor(c.before, 0.02);
        EXPECT_TRUE(ending);
        EXPECT_TRUE(hiding->get_activeSelf());
        RunFor(c.after - c.before, 0.02);
        EXPECT_FALSE(ending) << "destroyed";
        EXPECT_FALSE(hiding->get_activeSelf()) << "hidden";
        // Shown again, it hides after another lifetime.
        hiding->SetActive(true);
        RunFor(c.before, 0.02);
        EXPECT_TRUE(hiding->get_activeSelf());
        RunFor(c.after - c.before, 0.02);
        EXPECT_FALSE(hiding->get_activeSelf());
        OrvexEngine::Object::DestroyImmediate(hiding);
    }
}

TEST_F(ParticleEffectTest, ASystemPlaysAtRealTimeSpeedInSlowMotionAndKeepsItWhenTimeStops)
{
    Ref<GameObject> holder = WithSystem("Slow");
    holder->AddComponent<Game::ParticleTimscale>();
    const struct
    {
        float timeScale, speed;
    } cases[] = {{0.5f, 2.0f}, {0.25f, 4.0f}, {0.0f, 4.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        OrvexEngine::Time::set_timeScale(c.timeScale);
        Frame(0.02);
        EXPECT_FLOAT_EQ(Native(holder).GetMainSettings().speed, c.speed);
    }
}
} // namespace
} // namespace effectstest
