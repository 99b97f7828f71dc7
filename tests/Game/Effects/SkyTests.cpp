// The level's sky and stadium over a headless level built in code: static clouds, the sky
// objects crossing it, their movement, the stadium along the pitch and the gradient quad.
#include <algorithm>
#include <cmath>
#include <set>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/CloudGenerator.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/LayoutHelpers.h"
#include "Game/Effects/LevelBackground.h"
#include "Game/Effects/SkyGradients.h"
#include "Game/Effects/SkyObjects.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "LevelTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"

namespace effectstest
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Vector3;

constexpr float kLevelWidth = 40.0f;
constexpr float kLevelHeight = 20.0f;

ScriptArray<Ref<GameObject>> Prefabs(std::initializer_list<Ref<GameObject>> prefabs)
{
    ScriptArray<Ref<GameObject>> array = ScriptArray<Ref<GameObject>>::New(int32_t(prefabs.size()));
    int32_t i = 0;
    for (const Ref<GameObject>& prefab : prefabs)
        array.Set(i++, prefab);
    return array;
}

ScriptArray<float> Times(std::initializer_list<float> times)
{
    ScriptArray<float> array = ScriptArray<float>::New(int32_t(times.size()));
    int32_t i = 0;
    for (float time : times)
        array.Set(i++, time);
    return array;
}

// The live objects cloned from prefabs of that name.
std::vector<Ref<GameObject>> Clones(const char* prefabName)
{
    const std::string name = std::string(prefabName) + "(Clone)";
    std::vector<Ref<GameObject>> found;
    ScriptArray<Ref<GameObject>> all = OrvexEngine::Object::FindObjectsOfType<GameObject>();
    for (int32_t i = 0; i < all.Length(); ++i)
        if (all.Get(i)->get_name() == name.c_str())
            found.push_back(all.Get(i));
    return found;
}

// Some message holds the text.
bool LogHas(const LogCapture& log, const std::string& text)
{
    for (const std::string& message : log.messages)
        if (message.find(text) != std::string::npos)
            return true;
    return false;
}

class SkyTest : public leveltest::LevelTest
{
public:
    template <class T> Ref<T> Scripted(const Ref<GameObject>& go)
    {
        MonoBehaviour& added =
            AddScript(*static_cast<Orvex::GameObject*>(go->GetCachedPtr()), T::StaticClass());
        return Ref<T>(static_cast<T*>(reinterpret_cast<ScriptingObject*>(added.GetInstance())));
    }

protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        BuildLevel();
        level->levelSize = kLevelWidth;
        level->levelHeight = kLevelHeight;
    }
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        // Clones are made outside the test's own list of objects.
        ScriptArray<Ref<GameObject>> all = OrvexEngine::Object::FindObjectsOfType<GameObject>();
        for (int32_t i = 0; i < all.Length(); ++i)
        {
            Ref<GameObject> object = all.Get(i);
            if (object && std::string(object->get_name().View()).find("(Clone)") != std::string::npos &&
                !object->get_transform()->get_parent())
                OrvexEngine::Object::DestroyImmediate(object);
        }
        for (const char* name : {"Stadium"})
            while (Ref<GameObject> made = GameObject::Find(ScriptString(name)))
                OrvexEngine::Object::DestroyImmediate(made);
        LevelTest::TearDown();
    }
    // A moving sky object's prefab, standing still in the level (its clones are active).
    Ref<GameObject> SkyPrefab(const char* name)
    {
        Ref<GameObject> prefab = New(name);
        Scripted<Game::SkyObjectMovement>(prefab);
        return prefab;
    }
    // The generator set up before its Start runs.
    Ref<Game::SkyObjectGenerator> Generator(const std::function<void(Game::SkyObjectGenerator&)>& setUp)
    {
        Ref<GameObject> holder = New("SkyObjectGenerator");
        holder->SetActive(false);
        Ref<Game::SkyObjectGenerator> sky = holder->AddComponent<Game::SkyObjectGenerator>();
        sky->cloudPrefabs = Prefabs({SkyPrefab("SkyCloud")});
        sky->balloonPrefabs = Prefabs({SkyPrefab("SkyBalloon")});
        sky->birdPrefabs = Prefabs({SkyPrefab("SkyBird")});
        sky->planePrefabs = Prefabs({SkyPrefab("SkyPlane")});
        setUp(*sky);
        holder->SetActive(true);
        Frame(0.001);
        return sky;
    }
};

TEST_F(SkyTest, CloudsRunAlongTheSkyFainterFartherAndOnlyTheNearestKeepTheirColliders)
{
    Ref<GameObject> prefab = New("LevelCloud");
    prefab->AddComponent<OrvexEngine::SpriteRenderer>();
    Scripted<Game::Cloud>(prefab);
    prefab->AddComponent<OrvexEngine::BoxCollider2D>();
    prefab->AddComponent<OrvexEngine::BoxCollider2D>();
    Ref<GameObject> sky = New("Sky");
    Ref<GameObject> holder = New("CloudGenerator");
    holder->get_transform()->set_parent(sky->get_transform());
    Ref<Game::CloudGenerator> generator = holder->AddComponent<Game::CloudGenerator>();
    generator->cloudPrefabs = Prefabs({prefab});

    // Through the effects link, as the level's start calls it.
    Game::GameplayEffects().GenerateClouds();
    Frame();
    std::vector<Ref<GameObject>> clouds = Clones("LevelCloud");
    ASSERT_GE(clouds.size(), 20u);
    std::sort(clouds.begin(), clouds.end(),
              [](const Ref<GameObject>& a, const Ref<GameObject>& b)
              { return a->get_transform()->get_position().x < b->get_transform()->get_position().x; });
    std::set<int> depths;
    for (size_t i = 0; i < clouds.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "cloud " << i);
        const Vector3 at = clouds[i]->get_transform()->get_position();
        const int z = int(at.z);
        depths.insert(z);
        ASSERT_EQ(float(z), at.z);
        EXPECT_GE(z, 1);
        EXPECT_LE(z, 9);
        EXPECT_GE(at.y, kLevelHeight - 2.5f - 1e-4f);
        EXPECT_LE(at.y, kLevelHeight - 1.0f + 1e-4f);
        // Each step is 1 to 3 units; only the last reaches the end.
        const float previous = i == 0 ? -10.0f : clouds[i - 1]->get_transform()->get_position().x;
        EXPECT_GE(at.x - previous, 1.0f - 1e-4f);
        EXPECT_LE(at.x - previous, 3.0f + 1e-4f);
        EXPECT_EQ(at.x >= kLevelWidth + 20.0f, i + 1 == clouds.size());
        EXPECT_EQ(clouds[i]->get_transform()->get_parent().Get(), sky->get_transform().Get());
        Ref<OrvexEngine::SpriteRenderer> sprite = clouds[i]->GetComponent<OrvexEngine::SpriteRenderer>();
        EXPECT_NEAR(sprite->get_color().a, 0.5f + 0.5f * (10.0f - float(z)) / 9.0f, 1e-5f);
        EXPECT_EQ(sprite->get_color().r, 1.0f);
        EXPECT_EQ(sprite->get_sortingOrder(), int(i % 5));
        EXPECT_FALSE(clouds[i]->GetComponent<Game::Cloud>());
        EXPECT_EQ(clouds[i]->GetComponents<OrvexEngine::BoxCollider2D>().Length(), z <= 2 ? 2 : 0);
    }
    EXPECT_GE(depths.size(), 5u) << "depths drawn from 1 to 9";
}

TEST_F(SkyTest, CloudsWithoutPrefabsAreOnlyAWarningAndWhatWasMadeStays)
{
    Ref<GameObject> bare = New("BareCloud");
    const struct
    {
        const char* what;
        ScriptArray<Ref<GameObject>> prefabs;
        size_t made;
    } cases[] = {
        {"no array", ScriptArray<Ref<GameObject>>(), 0},
        {"empty array", ScriptArray<Ref<GameObject>>::New(0), 0},
        // A cloud without a sprite stops the generation after its instantiation.
        {"no sprite", Prefabs({bare}), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Ref<GameObject> holder = New("CloudGenerator");
        Ref<Game::CloudGenerator> generator = holder->AddComponent<Game::CloudGenerator>();
        generator->cloudPrefabs = c.prefabs;
        LogCapture log;
        generator->GenerateClouds();
        EXPECT_TRUE(log.messages.empty()) << "the game's warnings are silent";
        EXPECT_EQ(Clones("BareCloud").size(), c.made);
        for (const Ref<GameObject>& made : Clones("BareCloud"))
            OrvexEngine::Object::DestroyImmediate(made);
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}

TEST_F(SkyTest, TheSkyStartsWithTenFarCloudsAndABalloonInsideTheSpawnArea)
{
    Ref<Game::SkyObjectGenerator> sky = Generator([](Game::SkyObjectGenerator&) {});
    EXPECT_EQ(sky->spawnXMin, -15.0f);
    EXPECT_EQ(sky->spawnXMax, kLevelWidth);
    EXPECT_FLOAT_EQ(sky->spawnYMin, 0.4f * kLevelHeight);
    EXPECT_FLOAT_EQ(sky->spawnYMax, 0.7f * kLevelHeight);
    const std::vector<Ref<GameObject>> clouds = Clones("SkyCloud");
    ASSERT_EQ(clouds.size(), 10u);
    for (const Ref<GameObject>& cloud : clouds)
    {
        const Vector3 at = cloud->get_transform()->get_position();
        EXPECT_EQ(at.z, 15.0f);
        EXPECT_GE(at.x, -15.0f);
        EXPECT_LE(at.x, kLevelWidth);
        EXPECT_GE(at.y, 0.4f * kLevelHeight - 1e-4f);
        EXPECT_LE(at.y, 0.7f * kLevelHeight + 1e-4f);
        Ref<Game::SkyObjectMovement> moving = cloud->GetComponent<Game::SkyObjectMovement>();
        EXPECT_GE(moving->xSpeed, 0.3f);
        EXPECT_LE(moving->xSpeed, 0.4f);
        EXPECT_EQ(moving->ySpeed, 0.0f);
    }
    const std::vector<Ref<GameObject>> balloons = Clones("SkyBalloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0]->get_transform()->get_position().z, 9.0f);
    EXPECT_EQ(sky->skyInstance.Get(), balloons[0].Get());
    Ref<Game::SkyObjectMovement> balloon = balloons[0]->GetComponent<Game::SkyObjectMovement>();
    EXPECT_GE(balloon->xSpeed, 0.2f);
    EXPECT_LE(balloon->xSpeed, 0.3f);
    EXPECT_GE(balloon->ySpeed, 0.05f);
    EXPECT_LE(balloon->ySpeed, 0.15f);
}

TEST_F(SkyTest, EachScheduledSpawnTimeIsUsedOnceAndAZeroFrequencyLeavesTheSchedule)
{
    Ref<Game::SkyObjectGenerator> sky = Generator(
        [](Game::SkyObjectGenerator& g)
        {
            // Two entries of 0 in the first second, two in the same later second.
            g.planeSpawnTimes = Times({0.0f, 0.0f, 2.2f, 1.8f, 30.0f});
            g.useFrequency = true;
            g.planeFrequency = 0.0f;
            g.cloudFrequency = 0.0f;
            g.balloonFrequency = 0.0f;
            g.birdFrequency = 0.0f;
        });
    RunFor(0.9, 1.0 / 60.0);
    EXPECT_EQ(Clones("SkyPlane").size(), 2u) << "each 0 entry once, not every frame of the first second";
    EXPECT_EQ(sky->planeSpawnTimes.Get(0), 0.0f);
    EXPECT_EQ(sky->planeSpawnTimes.Get(1), 0.0f);
    RunFor(1.3, 1.0 / 60.0);
    EXPECT_EQ(Clones("SkyPlane").size(), 4u) << "2.2 and 1.8 both round to second 2";
    EXPECT_EQ(sky->planeSpawnTimes.Get(2), 0.0f);
    EXPECT_EQ(sky->planeSpawnTimes.Get(4), 30.0f);
    EXPECT_EQ(Clones("SkyCloud").size(), 10u) << "no frequency spawns";
    EXPECT_EQ(Clones("SkyBalloon").size(), 1u);
    for (const Ref<GameObject>& plane : Clones("SkyPlane"))
    {
        const Vector3 at = plane->get_transform()->get_position();
        EXPECT_EQ(at.z, 8.0f);
        Ref<Game::SkyObjectMovement> moving = plane->GetComponent<Game::SkyObjectMovement>();
        EXPECT_LE(moving->xSpeed, -3.0f);
        EXPECT_GE(moving->xSpeed, -5.0f);
        EXPECT_GE(moving->ySpeed, 0.0f);
        EXPECT_LE(moving->ySpeed, 0.1f);
    }
}

TEST_F(SkyTest, AFrequencySpawnsWhenItsTimerReachesItsPeriodAndRestartsEarly)
{
    Ref<Game::SkyObjectGenerator> sky = Generator(
        [](Game::SkyObjectGenerator& g)
        {
            g.useFrequency = true;
            g.cloudFrequency = 30.0f; // every 2 s
        });
    RunFor(1.9, 0.02);
    EXPECT_EQ(Clones("SkyCloud").size(), 10u);
    int frames = 0;
    while (Clones("SkyCloud").size() == 10u && frames < 20)
    {
        Frame(0.02);
        ++frames;
    }
    ASSERT_EQ(Clones("SkyCloud").size(), 11u);
    EXPECT_LE(frames, 6) << "at the timer's 2 s";
    // The timer restarts with a random head start.
    EXPECT_GE(sky->cloudTimer, 0.0f);
    EXPECT_LE(sky->cloudTimer, 5.0f);
    EXPECT_NEAR(sky->skyInstance->get_transform()->get_position().x, -15.0f, 0.05f)
        << "new clouds come in from the left";
    EXPECT_EQ(sky->skyInstance->get_transform()->get_position().z, 15.0f);
    // Without useFrequency the timers stand still.
    sky->useFrequency = false;
    const float timer = sky->cloudTimer;
    RunFor(0.5, 0.02);
    EXPECT_EQ(sky->cloudTimer, timer);
}

TEST_F(SkyTest, BirdsComeAloneInFlocksOfThreeOrFiveMirroredFromTheRightOrNotAtAll)
{
    Ref<Game::SkyObjectGenerator> sky = Generator(
        [](Game::SkyObjectGenerator& g)
        {
            g.useFrequency = true;
            g.birdFrequency = 3000.0f; // each 0.02 s
        });
    std::set<size_t> sizes;
    bool sawMirrored = false;
    for (int draw = 0; draw < 150; ++draw)
    {
        for (const Ref<GameObject>& bird : Clones("SkyBird"))
            OrvexEngine::Object::DestroyImmediate(bird);
        sky->birdTimer = 1.0f;
        Frame(0.001);
        const std::vector<Ref<GameObject>> birds = Clones("SkyBird");
        sizes.insert(birds.size());
        ASSERT_TRUE(birds.size() == 0 || birds.size() == 1 || birds.size() == 3 || birds.size() == 5)
            << birds.size();
        for (const Ref<GameObject>& bird : birds)
        {
            const Vector3 at = bird->get_transform()->get_position();
            EXPECT_EQ(at.z, 12.0f);
            Ref<Game::SkyObjectMovement> moving = bird->GetComponent<Game::SkyObjectMovement>();
            const bool mirrored = bird->get_transform()->get_localScale().x < 0.0f;
            sawMirrored |= mirrored;
            EXPECT_EQ(mirrored, at.x > kLevelWidth) << "only the flock from the right";
            EXPECT_EQ(moving->xSpeed < 0.0f, mirrored);
            EXPECT_GE(std::fabs(moving->xSpeed), 0.5f);
            EXPECT_LE(std::fabs(moving->xSpeed), 0.6f);
            EXPECT_GE(moving->ySpeed, 0.1f);
            EXPECT_LE(moving->ySpeed, 0.13f);
        }
        if (birds.size() == 5)
        {
            EXPECT_TRUE(sky->skyInstance4);
            const float lead = sky->skyInstance0->get_transform()->get_position().x;
            EXPECT_FLOAT_EQ(sky->skyInstance4->get_transform()->get_position().x, lead - 1.0f);
        }
    }
    EXPECT_EQ(sizes, (std::set<size_t>{0, 1, 3, 5}));
    EXPECT_TRUE(sawMirrored);
}

TEST_F(SkyTest, ASkyObjectMovesInGameTimeAndIsGoneOnceOutsideTheLevel)
{
    const struct
    {
        Vector3 start;
        float xSpeed, ySpeed, timeScale;
        bool gone;
        float x;
    } cases[] = {
        {{0, 5, 0}, 2.0f, 0.0f, 1.0f, false, 2.0f},
        {{0, 5, 0}, 2.0f, 0.0f, 0.5f, false, 1.0f},
        {{2.0f * kLevelWidth - 1.0f, 5, 0}, 2.0f, 0.0f, 1.0f, true, 0.0f},
        {{0, 2.0f * kLevelHeight + 1.0f, 0}, 0.0f, 0.0f, 1.0f, true, 0.0f},
        {{-49.5f, 5, 0}, -1.0f, 0.0f, 1.0f, true, 0.0f},
        {{0, -49.0f, 0}, 0.0f, -0.5f, 1.0f, false, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from (" << c.start.x << ", " << c.start.y << ") speed "
                                        << c.xSpeed << ", " << c.ySpeed << " time scale " << c.timeScale);
        OrvexEngine::Time::set_timeScale(c.timeScale);
        Ref<GameObject> object = New("Mover");
        object->get_transform()->set_position(c.start);
        Ref<Game::SkyObjectMovement> moving = object->AddComponent<Game::SkyObjectMovement>();
        moving->xSpeed = c.xSpeed;
        moving->ySpeed = c.ySpeed;
        RunFor(1.0, 0.02);
        EXPECT_EQ(!object, c.gone);
        if (object)
        {
            if (c.xSpeed != 0.0f)
            {
                EXPECT_NEAR(object->get_transform()->get_position().x, c.x, 0.05f);
            }
            OrvexEngine::Object::DestroyImmediate(object);
        }
    }
}

TEST_F(SkyTest, TheGradientQuadTakesItsCornerColoursAndIsStretchedOverTheLevel)
{
    Ref<GameObject> holder = New("Gradient");
    holder->SetActive(false);
    holder->AddComponent<OrvexEngine::MeshFilter>();
    Ref<Game::Gradient> gradient = holder->AddComponent<Game::Gradient>();
    EXPECT_EQ(gradient->colors.Length(), 2);
    gradient->colors = ScriptArray<OrvexEngine::Color>::New(4);
    const OrvexEngine::Color corners[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
    for (int32_t i = 0; i < 4; ++i)
        gradient->colors.Set(i, corners[i]);
    holder->SetActive(true);
    Ref<OrvexEngine::Mesh> mesh = holder->GetComponent<OrvexEngine::MeshFilter>()->get_mesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->get_vertexCount(), 4);
    const ScriptArray<Vector3> vertices = mesh->get_vertices();
    const ScriptArray<OrvexEngine::Color> colors = mesh->get_colors();
    const Vector3 expected[4] = {{0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}};
    ASSERT_EQ(colors.Length(), 4);
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(vertices.Get(i).x, expected[i].x);
        EXPECT_EQ(vertices.Get(i).y, expected[i].y);
        EXPECT_EQ(colors.Get(i).g, corners[i].g);
        EXPECT_EQ(colors.Get(i).b, corners[i].b);
    }
    OrvexEngine::Object::DestroyImmediate(mesh);

    const struct
    {
        float height;
        Vector3 scale;
    } cases[] = {{20.0f, {kLevelWidth, 10, 1}}, {7.0f, {kLevelWidth, 10, 1}}, {0.0f, {2, 3, 1}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "height " << c.height);
        level->levelHeight = c.height;
        Ref<GameObject> sky = New("LevelGradient");
        sky->get_transform()->set_localScale(Vector3(2, 3, 1));
        sky->AddComponent<Game::LevelGradient>();
        Frame();
        const Vector3 scale = sky->get_transform()->get_localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale.x);
        EXPECT_FLOAT_EQ(scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(scale.z, c.scale.z);
        OrvexEngine::Object::DestroyImmediate(sky);
    }
}

TEST_F(SkyTest, FillLevelCentresItsObjectOnTheLevelAndScalesItToTheLevel)
{
    Ref<GameObject> filler = New("Filler");
    filler->get_transform()->set_position(Vector3(-3, 4, 6));
    filler->get_transform()->set_localScale(Vector3(2, 3, 4));
    filler->AddComponent<Game::FillLevel>();
    Frame();
    const Vector3 position = filler->get_transform()->get_position();
    const Vector3 scale = filler->get_transform()->get_localScale();
    EXPECT_FLOAT_EQ(kLevelWidth / 2, position.x);
    EXPECT_FLOAT_EQ(kLevelHeight / 2, position.y);
    EXPECT_FLOAT_EQ(0.0f, position.z);
    EXPECT_FLOAT_EQ(kLevelWidth, scale.x);
    EXPECT_FLOAT_EQ(kLevelHeight, scale.y);
    EXPECT_FLOAT_EQ(1.0f, scale.z);
}

// The stadium with its own borders: the level's are both at the origin.
class StadiumTest : public leveltest::LevelTest
{
protected:
    void TearDown() override
    {
        for (const char* name : {"Stadium", "Banner(Clone)"})
            while (Ref<GameObject> made = GameObject::Find(ScriptString(name)))
                OrvexEngine::Object::DestroyImmediate(made);
        LevelTest::TearDown();
    }
    Ref<GameObject> Prefab(const char* name) { return New(name); }
};

TEST_F(StadiumTest, TheStadiumSpansTheBordersWithBannersSegmentsBackDropsAndTwoEnds)
{
    New("LeftLevelBorder")->get_transform()->set_position(Vector3(-2, 0, 0));
    New("RightLevelBorder")->get_transform()->set_position(Vector3(28, 0, 0));
    const struct
    {
        float offset;
        int segments, backdrops;
    } cases[] = {
        // Width 35: ceil(35 / 4 / 1.5) + 5 segments, 3 * ceil(35 / 4 / 1.5) back-drops.
        {0.0f, 11, 18},
        // An offset beyond the count formula still gives one segment and three back-drops.
        {20.0f, 1, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        Ref<GameObject> holder = New("LevelBackground");
        holder->SetActive(false);
        holder->get_transform()->set_position(Vector3(1, 2, 0));
        Ref<Game::LevelBackground> background = holder->AddComponent<Game::LevelBackground>();
        background->sideStadium = Prefab("SideStand");
        background->grassBannerPrefab = Prefab("Banner");
        background->stadiumMiddlePrefab = Prefab("Segment");
        background->backgroundMiddle = Prefab("BackDrop");
        background->stadiumMiddleHorizontalOffset = c.offset;
        background->backgroundMiddleHorizontalOffset = c.offset;
        holder->SetActive(true);
        Frame();
        EXPECT_FLOAT_EQ(background->levelWidth, 35.0f);
        EXPECT_EQ(background->middleForegroundFloorCount, 11);
        EXPECT_EQ(Clones("Banner").size(), 11u);
        for (const Ref<GameObject>& banner : Clones("Banner"))
        {
            EXPECT_FALSE(banner->get_transform()->get_parent()) << "banners stand on their own";
            const float x = banner->get_transform()->get_position().x;
            EXPECT_NEAR(std::fmod(x - (1.0f - 3.0f) + 50.0f, 5.0f), 0.0f, 1e-3f);
        }
        Ref<GameObject> stadium = GameObject::Find(ScriptString("Stadium"));
        ASSERT_TRUE(stadium);
        const Ref<OrvexEngine::Transform> t = stadium->get_transform();
        EXPECT_EQ(t->get_childCount(), 1 + c.segments + c.backdrops + 1);
        EXPECT_EQ(Clones("Segment").size(), size_t(c.segments));
        EXPECT_EQ(Clones("BackDrop").size(), size_t(c.backdrops));
        EXPECT_FLOAT_EQ(t->get_localScale().x, 1.5f);
        EXPECT_FLOAT_EQ(t->get_localScale().y, 1.5f);
        // Moved from the first end stand's place by (-7, -0.7) along its own axes.
        EXPECT_NEAR(t->get_position().x, 1.0f - 7.0f, 1e-4f);
        EXPECT_NEAR(t->get_position().y, 2.0f - 0.5f - 0.7f, 1e-4f);
        const std::vector<Ref<GameObject>> ends = Clones("SideStand");
        ASSERT_EQ(ends.size(), 2u);
        int mirrored = 0;
        for (const Ref<GameObject>& end : ends)
        {
            EXPECT_EQ(end->get_transform()->get_parent().Get(), t.Get());
            mirrored += end->get_transform()->get_localScale().x < 0.0f;
        }
        EXPECT_EQ(mirrored, 1);
        OrvexEngine::Object::DestroyImmediate(stadium);
        for (const Ref<GameObject>& banner : Clones("Banner"))
            OrvexEngine::Object::DestroyImmediate(banner);
        OrvexEngine::Object::DestroyImmediate(holder);
    }
}
TEST_F(StadiumTest, WithoutItsBordersTheStadiumIsAReportedErrorAndNothingIsBuilt)
{
    New("LeftLevelBorder");
    Ref<GameObject> holder = New("LevelBackground");
    holder->SetActive(false);
    Ref<Game::LevelBackground> background = holder->AddComponent<Game::LevelBackground>();
    background->sideStadium = Prefab("SideStand");
    LogCapture log;
    holder->SetActive(true);
    Frame();
    EXPECT_TRUE(LogHas(log, "The level background needs the scene object RightLevelBorder.")) << log.console;
    EXPECT_FALSE(GameObject::Find(ScriptString("Stadium")));
    EXPECT_TRUE(Clones("SideStand").empty());
}

TEST_F(SkyTest, AnEmptyPrefabArrayFailsTheSpawnInTheEngineAndLeavesTheRestRunning)
{
    LogCapture log;
    Ref<Game::SkyObjectGenerator> sky = Generator(
        [](Game::SkyObjectGenerator& g)
        {
            g.balloonPrefabs = ScriptArray<Ref<GameObject>>::New(0);
            g.planeSpawnTimes = Times({0.0f});
        });
    EXPECT_EQ(Clones("SkyCloud").size(), 10u) << "the clouds before the balloon";
    EXPECT_TRUE(LogHas(log, "The thing you want to instantiate is null.")) << log.console;
    RunFor(0.1);
    EXPECT_EQ(Clones("SkyPlane").size(), 1u) << "the schedule still runs";
}
} // namespace
} // namespace effectstest
