#include <cmath>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/ImpactFX.h"
#include "Game/Effects/Limb.h"
#include "Game/Effects/Wobbles.h"
#include "Game/Flow/GameController.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "LevelTestSupport.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics2D.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// A level built in code with the real sound helper; "Border" and "Tile" as tags.
class ImpactTest : public leveltest::LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 20, "Border");
        GetTagManager().RegisterTag(TagManager::kFirstUserTag + 21, "Tile");
        pump.Start();
        Game::EffectsLink::current = &Game::GameplayEffects();
        BuildLevel();
        game->soundEnabled = true;
    }
    void TearDown() override
    {
        // The shared particle objects are made outside the test's own list of objects.
        for (Ref<OrvexEngine::GameObject>* shared :
             {&Game::ImpactFX::grassParticles, &Game::ImpactFX::stoneParticles, &Game::ImpactFX::shockwave})
        {
            if (*shared)
                OrvexEngine::Object::DestroyImmediate(*shared);
            *shared = nullptr;
        }
        pump.EndSources();
        LevelTest::TearDown();
        pump.Shutdown();
        Game::EffectsLink::current = &Game::GameplayEffects();
    }
    // An inactive object with the component, for fields set before it starts.
    template <class T> Ref<T> Dormant(const char* name)
    {
        Ref<OrvexEngine::GameObject> holder = New(name);
        holder->SetActive(false);
        return holder->AddComponent<T>();
    }
    Ref<Game::ImpactFX> Impact(Game::ImpactType type, const char* prefabName)
    {
        Ref<OrvexEngine::GameObject> prefab = New(prefabName);
        prefab->SetActive(false);
        Ref<Game::ImpactFX> fx = Dormant<Game::ImpactFX>("ImpactBall");
        fx->type = type;
        fx->prefab = prefab;
        fx->impactSounds = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(1);
        fx->impactSounds.Set(0, pump.Level(8000, 4800));
        fx->get_gameObject()->SetActive(true);
        Frame(1.0 / 60.0);
        return fx;
    }
    // What the physics reports for a hit of the ball on an object of that tag.
    Ref<OrvexEngine::Collision2D> Hit(const char* tag, Vector2 normal, Vector2 relativeVelocity, Vector2 point)
    {
        Ref<OrvexEngine::GameObject> other = New("Other");
        if (tag != nullptr)
            other->set_tag(tag);
        Ref<OrvexEngine::Collision2D> col = NewScriptObject<OrvexEngine::Collision2D>();
        col->m_Collider = other->AddComponent<OrvexEngine::BoxCollider2D>();
        col->m_RelativeVelocity = relativeVelocity;
        col->m_Contacts = ScriptArray<OrvexEngine::ContactPoint2D>::New(1);
        OrvexEngine::ContactPoint2D contact;
        contact.m_Point = point;
        contact.m_Normal = normal;
        col->m_Contacts.Set(0, contact);
        return col;
    }
    bool Heard()
    {
        for (float sample : pump.Mix(1024))
            if (std::fabs(sample) > 1e-4f)
                return true;
        return false;
    }

    PumpAudio pump;
};

TEST_F(ImpactTest, TheTouchDownsSpeedAndWhatItHitsDecideSoundAndParticles)
{
    using Game::ImpactType;
    const struct
    {
        ImpactType type;
        const char* tag;
        Vector2 normal, velocity;
        bool heard, shown;
    } cases[] = {
        {ImpactType::GRASS, "Tile", {0, 1}, {0, 0.39f}, false, false},
        {ImpactType::GRASS, "Tile", {0, 1}, {0, 0.4f}, true, false},
        {ImpactType::GRASS, "Tile", {0, 1}, {0, 6.9f}, true, false},
        {ImpactType::GRASS, "Tile", {0, 1}, {0, 7.0f}, true, true},
        {ImpactType::GRASS, "Border", {0, 1}, {3, 8}, true, true},
        {ImpactType::GRASS, "Tile", {0, -1}, {0, 8}, true, false},
        {ImpactType::GRASS, nullptr, {0, 1}, {0, 8}, true, false},
        {ImpactType::STONE, "Tile", {0, -1}, {0, 8}, true, true},
        {ImpactType::STONE, "Tile", {1, 0}, {8, 0}, true, true},
        {ImpactType::STONE, "Tile", {0, 1}, {0, 8}, true, false},
        {ImpactType::STONE, "Border", {0, -1}, {0, 8}, true, false},
        // The ball's velocity against the border: a landing comes down.
        {ImpactType::SHOCKWAVE, "Border", {0, 1}, {0, -8}, true, true},
        {ImpactType::SHOCKWAVE, "Border", {0, 1}, {6, -5}, true, true},
        {ImpactType::SHOCKWAVE, "Border", {0, 1}, {8, -4.9f}, true, false},
        {ImpactType::SHOCKWAVE, "Border", {0, 1}, {0, 8}, true, false},
        {ImpactType::SHOCKWAVE, "Tile", {0, 1}, {0, -8}, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " tag " << (c.tag ? c.tag : "-") << " normal ("
                                        << c.normal.x << ", " << c.normal.y << ") velocity (" << c.velocity.x << ", "
                                        << c.velocity.y << ")");
        Ref<Game::ImpactFX> fx = Impact(c.type, "Particles");
        Ref<OrvexEngine::GameObject> shared = c.type == ImpactType::GRASS   ? Game::ImpactFX::grassParticles
                                              : c.type == ImpactType::STONE ? Game::ImpactFX::stoneParticles
                                                                            : Game::ImpactFX::shockwave;
        ASSERT_TRUE(shared);
        ASSERT_FALSE(shared->get_activeSelf()) << "made hidden";
        fx->OnCollisionEnter2D(Hit(c.tag, c.normal, c.velocity, Vector2(4.0f, 1.5f)));
        EXPECT_EQ(Heard(), c.heard);
        EXPECT_EQ(shared->get_activeSelf(), c.shown);
        if (c.shown)
        {
            const Vector3 at = shared->get_transform()->get_position();
            EXPECT_FLOAT_EQ(at.x, 4.0f);
            EXPECT_FLOAT_EQ(at.y, 1.5f);
        }
        pump.EndSources();
        OrvexEngine::Object::DestroyImmediate(shared);
        OrvexEngine::Object::DestroyImmediate(fx->get_gameObject());
    }
}

TEST_F(ImpactTest, ImpactsOfOneKindShareOneParticleObjectUntilItIsGone)
{
    Impact(Game::ImpactType::GRASS, "Grass");
    Ref<OrvexEngine::GameObject> first = Game::ImpactFX::grassParticles;
    Impact(Game::ImpactType::GRASS, "Grass");
    EXPECT_EQ(Game::ImpactFX::grassParticles.Get(), first.Get());
    first->SetActive(true); // only live, active objects are counted
    EXPECT_EQ(CountObjects("Grass(Clone)"), 1);
    EXPECT_FALSE(Game::ImpactFX::stoneParticles) << "no other kind made";
    // As after a scene change: the next impact makes a new one.
    OrvexEngine::Object::DestroyImmediate(first);
    Impact(Game::ImpactType::GRASS, "Grass");
    ASSERT_TRUE(Game::ImpactFX::grassParticles);
    Game::ImpactFX::grassParticles->SetActive(true);
    EXPECT_EQ(CountObjects("Grass(Clone)"), 1);
}

TEST_F(ImpactTest, ALimbComesOffOnceAsABodyOfItsOwn)
{
    Ref<OrvexEngine::GameObject> figure = New("Figure");
    Ref<Game::Limb> limb = Dormant<Game::Limb>("Helmet");
    limb->get_transform()->set_parent(figure->get_transform());
    limb->get_transform()->set_position(Vector3(1.0f, 2.0f, 0.0f));
    limb->get_gameObject()->SetActive(false);
    limb->Remove(Vector2(3.0f, 4.0f), Vector2(1.0f, 1.0f));
    EXPECT_FALSE(limb->get_transform()->get_parent()) << "detached";
    EXPECT_TRUE(limb->get_gameObject()->get_activeSelf());
    Ref<OrvexEngine::Rigidbody2D> body = limb->GetComponent<OrvexEngine::Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->get_mass(), 10.0f);
    // A second hit leaves it where it is now.
    limb->get_transform()->set_parent(figure->get_transform());
    body->set_mass(3.0f);
    limb->Remove(Vector2(3.0f, 4.0f), Vector2(1.0f, 1.0f));
    EXPECT_TRUE(limb->get_transform()->get_parent());
    EXPECT_FLOAT_EQ(body->get_mass(), 3.0f);
    EXPECT_EQ(limb->get_gameObject()->GetComponents<OrvexEngine::Rigidbody2D>().Length(), 1);
}

TEST_F(ImpactTest, AReplacementFliesFromThePartsPlaceAndCannotComeOffAgain)
{
    Ref<OrvexEngine::GameObject> figure = New("Figure");
    Ref<Game::Limb> limb = figure->AddComponent<Game::Limb>();
    figure->get_transform()->set_position(Vector3(5.0f, 6.0f, 0.0f));
    Ref<OrvexEngine::GameObject> holder = New("Holder");
    Ref<Game::Limb> spare = Dormant<Game::Limb>("Spare");
    Ref<OrvexEngine::GameObject> replacement = spare->get_gameObject();
    replacement->get_transform()->set_parent(holder->get_transform());
    limb->replacement = replacement;
    limb->Remove(Vector2(1.0f, 0.0f), Vector2(5.0f, 6.0f));
    EXPECT_TRUE(replacement->get_activeSelf());
    EXPECT_FALSE(replacement->get_transform()->get_parent());
    const Vector3 at = replacement->get_transform()->get_position();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.y, 6.0f);
    EXPECT_TRUE(replacement->GetComponent<OrvexEngine::Rigidbody2D>());
    EXPECT_FALSE(figure->GetComponent<OrvexEngine::Rigidbody2D>()) << "the part itself stays";
    EXPECT_TRUE(spare->triggered);
    replacement->get_transform()->set_parent(holder->get_transform());
    spare->Remove(Vector2(1.0f, 0.0f), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(replacement->get_transform()->get_parent()) << "the flying one is already off";
}

TEST_F(ImpactTest, AFadingLimbFadesOnlyOnceOffAndIsGoneAfterItsFadeTime)
{
    Ref<OrvexEngine::GameObject> part = New("Arm");
    Ref<OrvexEngine::SpriteRenderer> sprite = part->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::GameObject> child = New("Hand");
    child->get_transform()->set_parent(part->get_transform());
    Ref<OrvexEngine::SpriteRenderer> childSprite = child->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<Game::LB_FadeOut> fade = part->AddComponent<Game::LB_FadeOut>();
    Ref<Game::Limb> limb = part->AddComponent<Game::Limb>();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(sprite->get_color().a, 1.0f) << "untouched while on";
    limb->Remove(Vector2(0.0f, 1.0f), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(fade->get_triggered());
    const struct
    {
        double until;
        float alpha;
        bool alive;
    } steps[] = {{0.75, 0.5f, true}, {1.2, 0.2f, true}, {1.6, 0.0f, false}};
    double done = 0.0;
    for (const auto& s : steps)
    {
        SCOPED_TRACE(testing::Message() << "at " << s.until << " s");
        RunFor(s.until - done, 0.01);
        done = s.until;
        ASSERT_EQ(bool(part), s.alive);
        if (s.alive)
        {
            EXPECT_NEAR(sprite->get_color().a, s.alpha, 0.03f);
            EXPECT_NEAR(childSprite->get_color().a, s.alpha, 0.03f);
        }
    }
}

TEST_F(ImpactTest, TheOpponentsLinkReachesLimbsAndTheHitEffectsWobble)
{
    Game::OpponentEffectsLink& link = Game::OpponentEffects();
    Ref<OrvexEngine::GameObject> figure = New("Figure");
    Ref<Game::Limb> head = Dormant<Game::Limb>("Head");
    head->get_transform()->set_parent(figure->get_transform());
    head->get_gameObject()->SetActive(true);
    Ref<OrvexEngine::MonoBehaviour> enemy = figure->AddComponent<Game::LB_FadeOut>();
    const std::vector<Ref<OrvexEngine::MonoBehaviour>> limbs = Game::GameplayEffects().FindLimbs(figure);
    ASSERT_EQ(limbs.size(), 1u);
    EXPECT_EQ(limbs[0].Get(), head.Get());
    link.SetLimbEnemy(limbs[0], enemy);
    EXPECT_EQ(head->attachedEnemy.Get(), enemy.Get());
    Game::GameplayEffects().RemoveLimb(limbs[0], Vector2(1.0f, 1.0f), Vector2(0.0f, 0.0f));
    EXPECT_TRUE(head->triggered);
    EXPECT_FALSE(head->get_transform()->get_parent());

    Ref<OrvexEngine::GameObject> effect = New("HitImpactFX");
    Ref<OrvexEngine::GameObject> pulse = New("Pulse");
    pulse->get_transform()->set_parent(effect->get_transform());
    Ref<Game::WobbleAndDeactivate> wobble = pulse->AddComponent<Game::WobbleAndDeactivate>();
    effect->SetActive(false);
    link.DestroyWobbleAtEnd(effect);
    EXPECT_TRUE(wobble->destroy);
    link.DestroyWobbleAtEnd(nullptr);
}
} // namespace
} // namespace effectstest
