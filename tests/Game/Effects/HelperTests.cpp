#include <cmath>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/DebugDisplays.h"
#include "Game/Effects/Glows.h"
#include "Game/Effects/LayoutHelpers.h"
#include "Game/Effects/Rotations.h"
#include "Game/Effects/SceneHelpers.h"
#include "Game/Effects/SpriteFades.h"
#include "Game/Effects/TransformAnimations.h"
#include "Game/Effects/Wobbles.h"
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/PersistentData.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Text/GUIText.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Modules/GUIText.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using OrvexEngine::Vector3;

class HelperTest : public EffectsSceneTest
{
protected:
    void TearDown() override
    {
        Game::RandomizeSprite::lastSprite = nullptr;
        Game::MakeObjectPersistent::instance = nullptr;
        Game::PersistentData::levelTransitionBackgroundAlpha = -1.0f;
        OrvexEngine::Time::set_timeScale(1.0f);
        for (InstanceID id : m_Sprites)
            if (Object* sprite = Object::IDToPointer(id))
                DestroySingleObject(sprite);
        m_Sprites.clear();
        EffectsSceneTest::TearDown();
    }
    Ref<OrvexEngine::Sprite> MakeSprite()
    {
        Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
        made->Reset();
        made->AfterLoad(AfterLoadMode::CreatedFromCode);
        m_Sprites.push_back(made->GetInstanceID());
        return OrvexEngine::CastObject<OrvexEngine::Sprite>(Ref<ScriptingObject>(GetManagedWrapperOfObject(made)));
    }
    // An inactive object with the component, for fields set before Awake.
    template <class T> Ref<T> Dormant(const char* name)
    {
        Ref<OrvexEngine::GameObject> holder = New(name);
        holder->SetActive(false);
        return holder->AddComponent<T>();
    }
    void Run(float seconds, float step = 0.02f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            Frame(step);
    }
    static float AngleZ(const Ref<OrvexEngine::Transform>& t) { return t->get_rotation().get_eulerAngles().z; }

private:
    std::vector<InstanceID> m_Sprites;
};

TEST_F(HelperTest, LevelDependendDestroyKeepsItsObjectOnlyUpToItsLevelOfItsChapter)
{
    Game::GameController& game = StartController();
    const struct
    {
        int32_t chapter, level;
        bool kept;
    } cases[] = {{2, 1, true}, {2, 5, true}, {2, 6, false}, {1, 3, false}, {3, 1, false}};
    for (const auto& c : cases)
    {
        game.set_currentChapter(c.chapter);
        game.set_currentLevel(c.level);
        Ref<Game::LevelDependendDestroy> keeper = Dormant<Game::LevelDependendDestroy>("Decoration");
        keeper->maxChapter = 2;
        keeper->maxLevel = 5;
        Ref<OrvexEngine::GameObject> holder = keeper->get_gameObject();
        holder->SetActive(true);
        Frame();
        EXPECT_EQ(bool(holder), c.kept) << "chapter " << c.chapter << " level " << c.level;
    }
}

TEST_F(HelperTest, TheFrameCounterIsYellowAt25AndRedAt8)
{
    const struct
    {
        float fps;
        const char* text;
        OrvexEngine::Color colour;
    } cases[] = {{25.0f, "25.00 FPS", OrvexEngine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)},
                 {8.0f, "8.00 FPS", OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f)},
                 {60.0f, "60.00 FPS", OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f)}};
    for (const auto& c : cases)
    {
        Ref<OrvexEngine::GameObject> holder = New("FPS");
        Ref<OrvexEngine::GUIText> text = holder->AddComponent<OrvexEngine::GUIText>();
        holder->AddComponent<Game::FPSCOUNTER>();
        for (int i = 0; i < 40; ++i)
            Frame(1.0 / double(c.fps));
        EXPECT_EQ(static_cast<TextRenderingPrivate::GUIText*>(text->GetCachedPtr())->GetText(), c.text);
        // The text's material colour follows this choice (the test's material keeps no colour).
        const OrvexEngine::Color shown = Game::ColourOfFrameRate(c.fps);
        EXPECT_NEAR(shown.r, c.colour.r, 1e-5f) << c.text;
        EXPECT_NEAR(shown.g, c.colour.g, 1e-5f) << c.text;
        EXPECT_NEAR(shown.b, c.colour.b, 1e-5f) << c.text;
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(HelperTest, TheDebuggerShowsTheLastTwentyMessagesColouredByType)
{
    std::deque<Game::MessageInfo> shown;
    for (int i = 1; i <= 25; ++i)
        Game::QueueMessage(shown, Game::MessageInfo{ScriptString(std::to_string(i)), ScriptString(), OrvexEngine::LogType::Log},
                           Game::OnScreenDebugger::MAX_LINES);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown.front().logMessage, "6");
    EXPECT_EQ(shown.back().logMessage, "25");
    EXPECT_EQ(Game::ColourOfLogType(OrvexEngine::LogType::Assert).g, 1.0f);
    EXPECT_EQ(Game::ColourOfLogType(OrvexEngine::LogType::Exception).g, 0.0f);
    // The build's settings say whether this is a development build.
    Object* settings = nullptr;
    if (GetBuildSettingsPtr() == nullptr)
    {
        settings = Object::Produce(ClassID(BuildSettings), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kBuildSettings, settings);
    }
    Ref<Game::OnScreenDebugger> debugger = New("Debugger")->AddComponent<Game::OnScreenDebugger>();
    Frame();
    // The engine's own messages (a headless text has no font) stay out of the count.
    debugger->OnDestroy();
    for (int i = 1; i <= 25; ++i)
        debugger->OnLog(ScriptString(std::to_string(i)), "", OrvexEngine::LogType::Error);
    if (OrvexEngine::Debug::get_isDebugBuild())
    {
        ASSERT_EQ(debugger->get_transform()->get_childCount(), 20);
        EXPECT_EQ(debugger->get_transform()->GetChild(0)->get_gameObject()->get_name(), "Debug Line");
        auto* first = static_cast<TextRenderingPrivate::GUIText*>(debugger->lines[0]->GetCachedPtr());
        auto* last = static_cast<TextRenderingPrivate::GUIText*>(debugger->lines[19]->GetCachedPtr());
        EXPECT_EQ(first->GetText(), "6");
        EXPECT_EQ(last->GetText(), "25");
        EXPECT_EQ(last->GetPixelOffset().y, -20.0f * 19.0f - 10.0f);
    }
    else
    {
        // Outside development builds the debugger makes no lines and hears nothing.
        EXPECT_EQ(debugger->get_transform()->get_childCount(), 0);
        EXPECT_EQ(debugger->QueuedMessages(), 0);
    }
    OrvexEngine::Object::DestroyImmediate(debugger->get_gameObject());
    if (settings != nullptr)
    {
        SetManagerByIndex(kBuildSettings, nullptr);
        DestroySingleObject(settings);
    }
}

TEST_F(HelperTest, RotateIntervalRestsACycleThenTurnsInItsMoveTimeAndRestsAgain)
{
    Ref<Game::RotateInterval> platform = New("Platform")->AddComponent<Game::RotateInterval>();
    platform->deltaRotation = 90;
    platform->rotationSpeed = 2.0f; // half a second per turn
    platform->stayTime = 1.0f;
    Ref<OrvexEngine::Transform> t = platform->get_transform();
    Frame(0.0);
    Run(1.5f, 0.05f);
    EXPECT_NEAR(AngleZ(t), 0.0f, 1e-3f) << "the first cycle's target is the start angle";
    Run(0.25f, 0.05f);
    EXPECT_GT(AngleZ(t), 10.0f);
    EXPECT_LT(AngleZ(t), 80.0f);
    Run(0.3f, 0.05f);
    EXPECT_NEAR(AngleZ(t), 90.0f, 1e-2f);
    Run(0.9f, 0.05f);
    EXPECT_NEAR(AngleZ(t), 90.0f, 1e-2f) << "rests stayTime";
    for (int i = 0; i < 3; ++i)
        Run(1.5f, 0.05f);
    EXPECT_NEAR(platform->targetPlatformRotation, 0.0f, 1e-3f) << "wraps at 360";
}

// Degrees between two angles about z, the short way round.
float AngleBetween(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

TEST_F(HelperTest, RotateIntervalTurnsOfHalfARoundOrMoreGoInPartsAndTheFirstCycleSpringsBack)
{
    // Half a second per turn, a second of rest: two parts of 90 degrees, held until the move
    // time is over; then the rest puts the platform on the cycle's target, which for the first
    // cycle is the start angle and later the turned one (181: the last degree comes at once).
    const struct
    {
        int32_t delta;
        float turned, secondCycle;
    } cases[] = {{180, 180.0f, 180.0f}, {181, 180.0f, 181.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "turn " << c.delta);
        Ref<Game::RotateInterval> platform = New("Platform")->AddComponent<Game::RotateInterval>();
        platform->deltaRotation = c.delta;
        platform->rotationSpeed = 2.0f;
        platform->stayTime = 1.0f;
        Ref<OrvexEngine::Transform> t = platform->get_transform();
        Frame(0.0);
        EXPECT_EQ(2, platform->timesOperator);
        Run(0.5f, 0.05f);
        EXPECT_GT(AngleZ(t), 100.0f) << "in the second part";
        Run(0.2f, 0.05f);
        EXPECT_LT(AngleBetween(AngleZ(t), c.turned), 1e-2f) << "both parts done";
        Run(0.2f, 0.05f);
        EXPECT_LT(AngleBetween(AngleZ(t), 0.0f), 1e-2f) << "resting on the first cycle's target";
        Run(2.1f, 0.05f);
        EXPECT_LT(AngleBetween(AngleZ(t), c.secondCycle), 1e-2f) << "resting on the second cycle's target";
        OrvexEngine::Object::DestroyImmediate(platform->get_gameObject());
    }
}

TEST_F(HelperTest, AShrunkWobbleDeactivatesItsParentOrDestroysWhatItsFlagsSay)
{
    const struct
    {
        bool destroy, destroyParent;
        bool parentAlive, parentActive, ownAlive;
    } cases[] = {{false, false, true, false, true}, {true, false, true, true, false}, {false, true, false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "destroy " << c.destroy << ", destroyParent " << c.destroyParent);
        Ref<OrvexEngine::GameObject> parent = New("HitEffect");
        Ref<OrvexEngine::GameObject> own = New("Wobble");
        own->get_transform()->set_parent(parent->get_transform());
        Ref<Game::WobbleAndDeactivate> wobble = own->AddComponent<Game::WobbleAndDeactivate>();
        wobble->destroy = c.destroy;
        wobble->destroyParent = c.destroyParent;
        wobble->speed = 10.0f; // below 0.1 after about 0.43 s
        Run(0.3f);
        EXPECT_TRUE(parent->get_activeSelf()) << "still large";
        Run(0.3f);
        EXPECT_EQ(c.parentAlive, bool(parent));
        if (c.parentAlive)
        {
            EXPECT_EQ(c.parentActive, parent->get_activeSelf());
        }
        EXPECT_EQ(c.ownAlive, bool(own));
        if (parent)
            OrvexEngine::Object::DestroyImmediate(parent);
    }
}

TEST_F(HelperTest, ATransformAnimationOutOfSightFreezesUnlessItAlwaysAnimates)
{
    Ref<Game::TransformAnimation> bob = New("Buoy")->AddComponent<Game::TransformAnimation>();
    bob->amplitude = 0.1f;
    bob->speed = 5.0f;
    Ref<OrvexEngine::Transform> t = bob->get_transform();
    t->set_localPosition(Vector3(1, 2, 3));
    Run(0.5f);
    EXPECT_EQ(2.0f, t->get_localPosition().y) << "never seen";
    bob->OnBecameVisible();
    Run(0.2f);
    const float seen = t->get_localPosition().y;
    EXPECT_NE(2.0f, seen);
    EXPECT_NEAR(seen, 2.0f + 0.1f * std::sin(bob->timer * 5.0f), 1e-5f);
    bob->OnBecameInvisible();
    Run(0.3f);
    EXPECT_EQ(seen, t->get_localPosition().y) << "frozen where it was";
    bob->alwaysAnimate = true;
    Run(0.1f);
    EXPECT_NE(seen, t->get_localPosition().y);
}

TEST_F(HelperTest, FollowPositionTakesTheTargetsAxesItIsToldAndAOneAxisFollowerGoesToDepthZero)
{
    Ref<OrvexEngine::GameObject> target = New("Target");
    target->get_transform()->set_position(Vector3(10, 20, 30));
    const struct
    {
        bool x, y;
        Vector3 expected;
    } cases[] = {{true, true, {11, 22, 5}}, {true, false, {11, 2, 0}}, {false, true, {1, 22, 0}}, {false, false, {1, 2, 5}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", y " << c.y);
        Ref<Game::FollowPosition> follower = New("Follower")->AddComponent<Game::FollowPosition>();
        follower->get_transform()->set_position(Vector3(1, 2, 5));
        follower->targetGameObject = target;
        follower->offsetX = 1.0f;
        follower->offsetY = 2.0f;
        follower->transformX = c.x;
        follower->transformY = c.y;
        Frame();
        const Vector3 p = follower->get_transform()->get_position();
        EXPECT_FLOAT_EQ(c.expected.x, p.x);
        EXPECT_FLOAT_EQ(c.expected.y, p.y);
        EXPECT_FLOAT_EQ(c.expected.z, p.z);
        OrvexEngine::Object::DestroyImmediate(follower->get_gameObject());
    }
}

TEST_F(HelperTest, PlayerSortingNumbersOpponentsThenFootballersAndSkipsTheIgnoredSprite)
{
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 30, "Enemy");
    GetTagManager().RegisterTag(TagManager::kFirstUserTag + 31, "PlayerHolder");
    Ref<OrvexEngine::Sprite> shadow = MakeSprite();
    // A character with two sprites, one of them deep down and hidden, and the shared shadow.
    auto character = [&](const char* name, const char* tag) {
        Ref<OrvexEngine::GameObject> root = New(name);
        root->set_tag(ScriptString(tag));
        Ref<OrvexEngine::GameObject> body = New("Body");
        body->get_transform()->set_parent(root->get_transform());
        Ref<OrvexEngine::GameObject> arm = New("Arm");
        arm->get_transform()->set_parent(body->get_transform());
        arm->SetActive(false);
        Ref<OrvexEngine::GameObject> foot = New("Shadow");
        foot->get_transform()->set_parent(root->get_transform());
        std::vector<Ref<OrvexEngine::SpriteRenderer>> sprites;
        for (const Ref<OrvexEngine::GameObject>& part : {body, arm, foot})
        {
            Ref<OrvexEngine::SpriteRenderer> sprite = part->AddComponent<OrvexEngine::SpriteRenderer>();
            sprite->set_sortingOrder(3);
            sprites.push_back(sprite);
        }
        sprites.back()->set_sprite(shadow);
        return sprites;
    };
    // With no opponent the footballers count from 0.
    std::vector<Ref<OrvexEngine::SpriteRenderer>> first = character("Footballer", "PlayerHolder");
    Ref<Game::PlayerSorting> sorting = New("Sorting")->AddComponent<Game::PlayerSorting>();
    sorting->ignoreSprite = shadow;
    Frame();
    EXPECT_EQ(3, first[0]->get_sortingOrder());
    OrvexEngine::Object::DestroyImmediate(sorting->get_gameObject());

    std::vector<Ref<OrvexEngine::SpriteRenderer>> opponent = character("Opponent", "Enemy");
    sorting = New("Sorting")->AddComponent<Game::PlayerSorting>();
    sorting->ignoreSprite = shadow;
    Frame();
    EXPECT_EQ(3, opponent[0]->get_sortingOrder()) << "the opponent is number 0";
    EXPECT_EQ(103, first[0]->get_sortingOrder()) << "the footballer follows as number 1";
    EXPECT_EQ(103, first[1]->get_sortingOrder()) << "inactive sprites too";
    EXPECT_EQ(3, first[2]->get_sortingOrder()) << "the ignored sprite keeps its order";
}

TEST_F(HelperTest, GetChildInChildrenFindsTheFirstOfThatNameAtOrBelowInactiveOnesToo)
{
    Ref<OrvexEngine::GameObject> root = New("Root");
    Ref<OrvexEngine::GameObject> a = New("A");
    Ref<OrvexEngine::GameObject> first = New("Target");
    Ref<OrvexEngine::GameObject> b = New("B");
    Ref<OrvexEngine::GameObject> second = New("Target");
    a->get_transform()->set_parent(root->get_transform());
    first->get_transform()->set_parent(a->get_transform());
    b->get_transform()->set_parent(root->get_transform());
    second->get_transform()->set_parent(b->get_transform());
    a->SetActive(false);
    EXPECT_EQ(first.Get(), Game::TransformExtension::GetChildInChildren(root->get_transform(), "Target").Get());
    EXPECT_EQ(root.Get(), Game::TransformExtension::GetChildInChildren(root->get_transform(), "Root").Get());
    EXPECT_EQ(second.Get(), Game::TransformExtension::GetChildInChildren(b->get_transform(), "Target").Get());
    EXPECT_FALSE(Game::TransformExtension::GetChildInChildren(root->get_transform(), "Missing"));
}

TEST_F(HelperTest, KeepersAcrossScenesAndTheRestartedLevelsObjects)
{
    Ref<OrvexEngine::GameObject> first = New("Persistent");
    first->AddComponent<Game::MakeObjectPersistent>();
    Ref<OrvexEngine::GameObject> second = New("Persistent");
    second->AddComponent<Game::MakeObjectPersistent>();
    Frame();
    EXPECT_EQ(first.Get(), Game::MakeObjectPersistent::instance.Get());
    EXPECT_TRUE(first);
    EXPECT_FALSE(second) << "a later one removes itself";

    Game::GameController& game = StartController();
    for (const bool restarted : {false, true})
    {
        game.restartedLevel = restarted;
        Ref<OrvexEngine::GameObject> tutorial = New("Tutorial");
        tutorial->AddComponent<Game::DestroyOnRestart>();
        Frame();
        EXPECT_EQ(!restarted, bool(tutorial)) << "restarted " << restarted;
    }
    game.restartedLevel = false;
}

TEST_F(HelperTest, AddValueToRendererSortingLayerRaisesItsOwnAndItsChildrensSprites)
{
    Ref<OrvexEngine::GameObject> root = New("Banner");
    Ref<OrvexEngine::GameObject> child = New("Text");
    child->get_transform()->set_parent(root->get_transform());
    Ref<OrvexEngine::SpriteRenderer> own = root->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<OrvexEngine::SpriteRenderer> below = child->AddComponent<OrvexEngine::SpriteRenderer>();
    own->set_sortingOrder(1);
    below->set_sortingOrder(-2);
    root->AddComponent<Game::AddValueToRendererSortingLayer>()->value = 10;
    Frame();
    EXPECT_EQ(11, own->get_sortingOrder());
    EXPECT_EQ(8, below->get_sortingOrder());
}

TEST_F(HelperTest, IntervalInstantiateSpawnsChildrenAfterItsDelayThenEveryInterval)
{
    Ref<OrvexEngine::GameObject> prefab = New("Balloon");
    Ref<Game::IntervalInstantiate> spawn = Dormant<Game::IntervalInstantiate>("Spawner");
    spawn->prefab = prefab;
    spawn->delay = 1.0f;
    spawn->Interval = 1.0f;
    Ref<OrvexEngine::Transform> own = spawn->get_transform();
    own->set_position(Vector3(4, 5, 6));
    spawn->get_gameObject()->SetActive(true);
    Frame(0.0);
    // The first after the delay and up to 2 s more, then every 1.5 to 3 s.
    Run(0.95f, 0.05f);
    EXPECT_EQ(0, own->get_childCount());
    Run(2.15f, 0.05f);
    ASSERT_GE(own->get_childCount(), 1);
    const Vector3 at = own->GetChild(0)->get_position();
    EXPECT_FLOAT_EQ(4.0f, at.x);
    EXPECT_FLOAT_EQ(5.0f, at.y);
    EXPECT_FLOAT_EQ(6.0f, at.z);
    Run(3.0f, 0.05f);
    EXPECT_GE(own->get_childCount(), 2);
    EXPECT_LE(own->get_childCount(), 4);
    while (own->get_childCount() > 0)
        OrvexEngine::Object::DestroyImmediate(own->GetChild(0)->get_gameObject());
}

TEST_F(HelperTest, AMirroredWobbleKeepsItsMirrorOnEveryAxis)
{
    Ref<Game::Wobble> wobble = Dormant<Game::Wobble>("Logo");
    wobble->get_transform()->set_localScale(Vector3(-2.0f, 2.0f, 2.0f));
    wobble->speed = 3.0f;
    wobble->amplitude = 0.1f;
    wobble->get_gameObject()->SetActive(true);
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.02);
        const Vector3 s = wobble->get_transform()->get_localScale();
        ASSERT_LT(s.x, 0.0f);
        ASSERT_LT(s.y, 0.0f);
        ASSERT_GE(-s.x, 2.0f - 1e-4f) << "only growing, from the base's size";
        ASSERT_LE(-s.x, 2.2f + 1e-4f);
    }
}

TEST_F(HelperTest, GlowClampsItsStoredPhaseAndAZeroAmplitudeIsNoPulse)
{
    Ref<OrvexEngine::GameObject> parent = New("Background");
    const struct
    {
        float stored, amplitude;
    } cases[] = {{5.0f, 0.5f}, {0.7f, 0.0f}};
    for (const auto& c : cases)
    {
        Game::PersistentData::levelTransitionBackgroundAlpha = c.stored;
        Ref<Game::GlowFX> glow = Dormant<Game::GlowFX>("Glow");
        glow->get_transform()->set_parent(parent->get_transform());
        glow->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
        glow->getStoredAlphaForTransition = true;
        glow->baseBrightness = 0.5f;
        glow->pulseAmplitude = c.amplitude;
        glow->get_gameObject()->SetActive(true);
        EXPECT_TRUE(std::isfinite(glow->timer)) << c.stored;
        Run(0.2f);
        const float alpha = glow->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a;
        EXPECT_TRUE(std::isfinite(alpha));
        if (c.amplitude == 0.0f) {
            EXPECT_FLOAT_EQ(alpha, 0.5f);
        }
    }
}

TEST_F(HelperTest, AGlowFadingWithItsParentTakesTheParentsAlphaAndStoresItsOwnPulse)
{
    // Without pulse the glow's own alpha is its base brightness; a parent without a sprite
    // leaves it as it is.
    const struct
    {
        bool parentSprite;
        float expected;
    } cases[] = {{true, 0.3f}, {false, 0.6f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "parent sprite " << c.parentSprite);
        Ref<OrvexEngine::GameObject> parent = New("Background");
        if (c.parentSprite)
            parent->AddComponent<OrvexEngine::SpriteRenderer>()->set_color(OrvexEngine::Color(1, 1, 1, 0.5f));
        Ref<Game::GlowFX> glow = Dormant<Game::GlowFX>("Glow");
        glow->get_transform()->set_parent(parent->get_transform());
        Ref<OrvexEngine::SpriteRenderer> sprite = glow->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
        glow->baseBrightness = 0.6f;
        glow->pulseAmplitude = 0.0f;
        glow->fadeWithParent = true;
        glow->storeAlphaForTransition = true;
        glow->get_gameObject()->SetActive(true);
        Run(0.1f);
        EXPECT_FLOAT_EQ(c.expected, sprite->get_color().a);
        EXPECT_FLOAT_EQ(0.6f, glow->currentAlpha);
        EXPECT_FLOAT_EQ(0.6f, Game::PersistentData::levelTransitionBackgroundAlpha) << "the pulse, not the faded alpha";
    }
}

TEST_F(HelperTest, AnAnimatorKeepsRealTimePaceInSlowMotionAndItsSpeedWhenTimeStops)
{
    Ref<OrvexEngine::GameObject> holder = New("Mascot");
    Ref<OrvexEngine::Animator> animator = holder->AddComponent<OrvexEngine::Animator>();
    holder->AddComponent<Game::AnimationTimescale>();
    const struct
    {
        float timeScale, speed;
    } cases[] = {{0.5f, 2.0f}, {0.25f, 4.0f}, {0.0f, 4.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        OrvexEngine::Time::set_timeScale(c.timeScale);
        Frame(0.02);
        EXPECT_FLOAT_EQ(c.speed, static_cast<::Animator*>(animator->GetCachedPtr())->GetSpeed());
    }
    // Without an animator the component removes itself.
    Ref<Game::AnimationTimescale> alone = New("Alone")->AddComponent<Game::AnimationTimescale>();
    Frame(0.02);
    EXPECT_FALSE(alone);
}

TEST_F(HelperTest, RandomizeSpriteNeverRepeatsTheLastAndKeepsASingleSprite)
{
    Ref<OrvexEngine::Sprite> a = MakeSprite(), b = MakeSprite();
    Ref<OrvexEngine::Sprite> previous;
    for (int i = 0; i < 6; ++i)
    {
        Ref<Game::RandomizeSprite> pick = Dormant<Game::RandomizeSprite>("Cloud");
        pick->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
        pick->sprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(2);
        pick->sprites.Set(0, a);
        pick->sprites.Set(1, b);
        pick->get_gameObject()->SetActive(true);
        Frame();
        Ref<OrvexEngine::Sprite> shown = pick->GetComponent<OrvexEngine::SpriteRenderer>()->get_sprite();
        EXPECT_NE(shown.Get(), previous.Get());
        previous = shown;
    }
    Ref<Game::RandomizeSprite> single = Dormant<Game::RandomizeSprite>("Single");
    single->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
    single->sprites = ScriptArray<Ref<OrvexEngine::Sprite>>::New(1);
    single->sprites.Set(0, previous);
    single->get_gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(single->GetComponent<OrvexEngine::SpriteRenderer>()->get_sprite().Get(), previous.Get());
}

TEST_F(HelperTest, SpriteFadeRunsWhileTimeStandsAndFadeInOutComesBack)
{
    Ref<Game::SpriteFade> fade = Dormant<Game::SpriteFade>("Star");
    Ref<OrvexEngine::SpriteRenderer> sprite = fade->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
    sprite->set_color(OrvexEngine::Color(1, 1, 1, 0));
    fade->get_gameObject()->SetActive(true);
    Frame();
    OrvexEngine::Time::set_timeScale(0.0f);
    fade->FadeInOut(3.0f);
    Run(0.3f);
    EXPECT_NEAR(sprite->get_color().a, 0.6f, 1e-4f);
    Run(0.3f);
    EXPECT_FALSE(fade->fadeOutAfterFadeIn) << "reached 1, now heading back";
    Run(0.6f);
    EXPECT_NEAR(sprite->get_color().a, 0.0f, 1e-5f);
}

class CallCounter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CallCounter)
public:
    void Called() { ++calls; }
    int calls = 0;
};

TEST_F(HelperTest, FadeOutAndCallRunsItsDelegateEveryFrameOnceFaded)
{
    Ref<Game::FadeOutAndCall> fade = Dormant<Game::FadeOutAndCall>("Banner");
    fade->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
    Ref<CallCounter> counter = fade->get_gameObject()->AddComponent<CallCounter>();
    fade->del = EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(counter), "Called");
    fade->fadeSpeed = 2.0f;
    fade->get_gameObject()->SetActive(true);
    Frame();
    Run(0.4f);
    EXPECT_EQ(counter->calls, 0);
    Run(0.2f);
    const int after = counter->calls;
    EXPECT_GE(after, 1);
    Run(0.1f);
    EXPECT_EQ(counter->calls, after + 5);
    fade->get_gameObject()->SetActive(false);
    fade->get_gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(fade->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a, 1.0f) << "starts over";
}

TEST_F(HelperTest, AStretchedBarOfZeroWidthIsLeftAsItIs)
{
    Ref<OrvexEngine::GameObject> left = New("Left");
    Ref<OrvexEngine::GameObject> right = New("Right");
    left->AddComponent<OrvexEngine::SpriteRenderer>();
    right->AddComponent<OrvexEngine::SpriteRenderer>();
    right->get_transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
    Ref<Game::StrechBetweenTwoGameobjects> bar = Dormant<Game::StrechBetweenTwoGameobjects>("Bar");
    bar->get_gameObject()->AddComponent<OrvexEngine::SpriteRenderer>();
    bar->leftObject = left;
    bar->rightObject = right;
    bar->get_gameObject()->SetActive(true);
    EXPECT_NO_THROW(Frame());
    const Vector3 s = bar->get_transform()->get_localScale();
    EXPECT_TRUE(std::isfinite(s.x));
    EXPECT_FLOAT_EQ(s.x, 1.0f);
}
} // namespace
} // namespace effectstest

using effectstest::CallCounter;
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(CallCounter, kGameImageName, "", "CallCounter", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Called);
}
