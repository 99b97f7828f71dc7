#include "Game/Effects/SkyObjects.h"
#include <cmath>
#include <string>
#include "Game/Flow/Utilities/SoccerUtilitiesGenerics.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
using OrvexEngine::Quaternion;
using OrvexEngine::Random;
using OrvexEngine::Vector3;

namespace
{
constexpr int32_t kPrefilledClouds = 10;
constexpr float kCloudZ = 15.0f;
constexpr float kBalloonZ = 9.0f;
constexpr float kBirdZ = 12.0f;
constexpr float kPlaneZ = 8.0f;
constexpr float kLeaveMargin = -50.0f;

const Ref<LevelController>& RequireLevel(const char* who)
{
    const Ref<LevelController>& level = LevelController::instance;
    if (!level)
        throw NullReferenceException((std::string(who) + " needs the level controller.").c_str());
    return level;
}

// Out of step with the rest of its flock.
void FlapFromRandomTime(const Ref<OrvexEngine::GameObject>& bird)
{
    if (Ref<OrvexEngine::Animator> animator = bird->GetComponent<OrvexEngine::Animator>())
        animator->Play(ScriptString("SkyBird"), 0, Random::Range(0.0f, 1.0f));
}
} // namespace

void SkyObjectMovement::Start()
{
    m_Transform = get_transform();
    const Ref<LevelController>& level = RequireLevel("A moving sky object");
    m_LevelWidth = level->get_LevelWidth();
    m_LevelHeight = level->get_LevelHeight();
}

void SkyObjectMovement::Update()
{
    if (!m_Transform)
        m_Transform = get_transform();
    if (xSpeed != 0.0f || ySpeed != 0.0f)
        m_Transform->Translate(Vector3(xSpeed, ySpeed, 0.0f) * OrvexEngine::Time::get_deltaTime(),
                               OrvexEngine::Space::Self);
    const Vector3 at = m_Transform->get_position();
    if (at.x < kLeaveMargin || at.x > 2.0f * m_LevelWidth || at.y < kLeaveMargin ||
        at.y > 2.0f * m_LevelHeight)
        OrvexEngine::Object::Destroy(get_gameObject());
}

Ref<OrvexEngine::GameObject>
SkyObjectGenerator::getRandomPrefab(const ScriptArray<Ref<OrvexEngine::GameObject>>& prefabs)
{
    if (prefabs.IsNull())
        return nullptr;
    return SoccerUtilities::GetRandomValueFromArray(prefabs);
}

float SkyObjectGenerator::RandomY() const
{
    return Random::Range(spawnYMin, spawnYMax);
}

Ref<OrvexEngine::GameObject>
SkyObjectGenerator::Spawn(const ScriptArray<Ref<OrvexEngine::GameObject>>& prefabs, Vector3 position,
                          const Quaternion& rotation, float xs, float ys, Ref<SkyObjectMovement>* movement)
{
    // An empty array's null pick fails in the engine's instantiation.
    Ref<OrvexEngine::GameObject> made = OrvexEngine::CastObject<OrvexEngine::GameObject>(
        OrvexEngine::Object::Instantiate(getRandomPrefab(prefabs), position, rotation));
    Ref<SkyObjectMovement> moving = made ? made->GetComponent<SkyObjectMovement>() : nullptr;
    if (!moving)
        throw NullReferenceException("A sky object prefab has no SkyObjectMovement.");
    moving->xSpeed = xs;
    moving->ySpeed = ys;
    if (movement != nullptr)
        *movement = moving;
    return made;
}

void SkyObjectGenerator::Start()
{
    const Ref<LevelController>& level = RequireLevel("The sky object generator");
    levelWidth = level->get_LevelWidth();
    levelHeight = level->get_LevelHeight();
    spawnXMin = -15.0f;
    spawnXMax = levelWidth;
    spawnYMin = 0.4f * levelHeight;
    spawnYMax = 0.7f * levelHeight;
    const Quaternion none = Quaternion::get_identity();
    for (int32_t i = 0; i < kPrefilledClouds; ++i)
    {
        const float x = Random::Range(spawnXMin, spawnXMax);
        const float y = RandomY();
        skyInstance = Spawn(cloudPrefabs, Vector3(x, y, kCloudZ), none, Random::Range(0.3f, cloudXSpeed),
                            0.0f, &skyInstanceMovement);
    }
    const float x = Random::Range(spawnXMin, spawnXMax);
    const float y = RandomY();
    const float xs = Random::Range(0.2f, balloonXSpeed);
    skyInstance = Spawn(balloonPrefabs, Vector3(x, y, kBalloonZ), none, xs,
                        Random::Range(0.05f, balloonYSpeed), &skyInstanceMovement);
}

void SkyObjectGenerator::TimerIncrease()
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    cloudTimer += dt;
    balloonTimer += dt;
    birdTimer += dt;
    planeTimer += dt;
}

void SkyObjectGenerator::Create(int kind)
{
    switch (kind)
    {
    case kCloud:
        createCloud();
        break;
    case kBalloon:
        createBalloon();
        break;
    case kBird:
        createBird();
        break;
    case kPlane:
        createPlane();
        break;
    default:
        break;
    }
}

void SkyObjectGenerator::Update()
{
    float* const timers[kKindCount] = {&cloudTimer, &balloonTimer, &birdTimer, &planeTimer};
    const float frequencies[kKindCount] = {cloudFrequency, balloonFrequency, birdFrequency, planeFrequency};
    if (useFrequency)
    {
        TimerIncrease();
        for (int kind = 0; kind < kKindCount; ++kind)
        {
            if (frequencies[kind] == 0.0f || *timers[kind] < 60.0f / frequencies[kind])
                continue;
            Create(kind);
            *timers[kind] = Random::Range(0.0f, 5.0f);
        }
    }
    ScriptArray<float>* const schedules[kKindCount] = {&cloudSpawnTimes, &balloonSpawnTimes, &birdSpawnTimes,
                                                       &planeSpawnTimes};
    const float second = std::floor(OrvexEngine::Time::get_timeSinceLevelLoad());
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        ScriptArray<float>& times = *schedules[kind];
        if (times.IsNull())
            continue;
        std::vector<bool>& used = m_Used[kind];
        if (used.size() < size_t(times.Length()))
            used.resize(size_t(times.Length()), false);
        for (int32_t i = 0; i < times.Length(); ++i)
        {
            // Rounded half to even.
            if (used[size_t(i)] || second != std::nearbyint(times.Get(i)))
                continue;
            used[size_t(i)] = true;
            times.Set(i, 0.0f);
            Create(kind);
        }
    }
}

void SkyObjectGenerator::createCloud()
{
    skyInstance = Spawn(cloudPrefabs, Vector3(spawnXMin, RandomY(), kCloudZ), Quaternion::get_identity(),
                        Random::Range(0.3f, cloudXSpeed), 0.0f, &skyInstanceMovement);
}

void SkyObjectGenerator::createBalloon()
{
    const Quaternion none = Quaternion::get_identity();
    switch (Random::Range(0, 3))
    {
    case 0:
    {
        const float y = RandomY();
        const float xs = Random::Range(0.2f, balloonXSpeed);
        skyInstance = Spawn(balloonPrefabs, Vector3(spawnXMin, y, kBalloonZ), none, xs,
                            Random::Range(0.05f, balloonYSpeed), &skyInstanceMovement);
        break;
    }
    case 1:
    {
        const float y = RandomY();
        const float xs = Random::Range(-0.2f, -balloonXSpeed);
        skyInstance = Spawn(balloonPrefabs, Vector3(1.5f * spawnXMax, y, kBalloonZ), none, xs,
                            Random::Range(0.05f, balloonYSpeed), &skyInstanceMovement);
        break;
    }
    default:
    {
        const float x = Random::Range(spawnXMin, 1.5f * spawnXMax);
        const float xs = Random::Range(-balloonXSpeed, balloonXSpeed);
        skyInstance = Spawn(balloonPrefabs, Vector3(x, 0.0f, kBalloonZ), none, xs,
                            Random::Range(0.2f, balloonYSpeed), &skyInstanceMovement);
        break;
    }
    }
}

void SkyObjectGenerator::createBird()
{
    const float y = RandomY();
    const float xs = Random::Range(0.5f, birdXSpeed);
    const float ys = Random::Range(0.1f, birdYSpeed);
    const Ref<OrvexEngine::Transform> own = get_transform();
    own->set_rotation(Quaternion::Euler(0.0f, 0.0f, Random::Range(0.0f, 20.0f)));
    const Quaternion tilt = own->get_rotation();
    Ref<OrvexEngine::GameObject>* const flock[] = {&skyInstance0, &skyInstance1, &skyInstance2, &skyInstance3,
                                                   &skyInstance4};
    Ref<SkyObjectMovement>* const moves[] = {&skyInstanceMovement0, &skyInstanceMovement1,
                                             &skyInstanceMovement2, &skyInstanceMovement3,
                                             &skyInstanceMovement4};
    // The flock's arrow: a leader and pairs behind it, above and below.
    const float offsets[5][2] = {{0.0f, 0.0f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    const int formation = Random::Range(0, 5);
    switch (formation)
    {
    case 0:
        skyInstance =
            Spawn(birdPrefabs, Vector3(spawnXMin, RandomY(), kBirdZ), tilt, xs, ys, &skyInstanceMovement);
        break;
    case 1:
    case 2:
    {
        const int count = formation == 1 ? 3 : 5;
        for (int i = 0; i < count; ++i)
        {
            *flock[i] = Spawn(birdPrefabs, Vector3(spawnXMin + offsets[i][0], y + offsets[i][1], kBirdZ),
                              tilt, xs, ys, moves[i]);
            FlapFromRandomTime(*flock[i]);
        }
        break;
    }
    case 3:
    {
        // From the right, mirrored, each at its own angle.
        const float right = 1.5f * spawnXMax;
        for (int i = 0; i < 3; ++i)
        {
            const Quaternion own = Quaternion::Euler(0.0f, 0.0f, Random::Range(-20.0f, 0.0f));
            *flock[i] = Spawn(birdPrefabs, Vector3(right + offsets[i][0], y + offsets[i][1], kBirdZ), own,
                              -xs, ys, moves[i]);
            const Ref<OrvexEngine::Transform> bird = (*flock[i])->get_transform();
            bird->set_localScale(bird->get_localScale() * -1.0f);
            FlapFromRandomTime(*flock[i]);
        }
        break;
    }
    default:
        // One draw in five makes no birds.
        break;
    }
}

void SkyObjectGenerator::createPlane()
{
    const float y = RandomY();
    const float xs = Random::Range(-3.0f, planeXSpeed);
    Spawn(planePrefabs, Vector3(1.5f * spawnXMax, y, kPlaneZ), Quaternion::get_identity(), xs,
          Random::Range(0.0f, planeYSpeed));
}
} // namespace Game

using Game::SkyObjectGenerator;
using Game::SkyObjectMovement;
ORVEX_SCRIPT_CLASS(SkyObjectMovement, kGameImageName, "", "SkyObjectMovement", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(xSpeed);
    ORVEX_FIELD(ySpeed);
}
ORVEX_SCRIPT_CLASS(SkyObjectGenerator, kGameImageName, "", "SkyObjectGenerator", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(getRandomPrefab);
    ORVEX_FIELD(cloudPrefabs);
    ORVEX_FIELD(balloonPrefabs);
    ORVEX_FIELD(birdPrefabs);
    ORVEX_FIELD(planePrefabs);
    ORVEX_FIELD(cloudFrequency);
    ORVEX_FIELD(balloonFrequency);
    ORVEX_FIELD(birdFrequency);
    ORVEX_FIELD(planeFrequency);
    ORVEX_FIELD(cloudSpawnTimes);
    ORVEX_FIELD(balloonSpawnTimes);
    ORVEX_FIELD(birdSpawnTimes);
    ORVEX_FIELD(planeSpawnTimes);
    ORVEX_FIELD(useFrequency);
    ORVEX_FIELD(cloudTimer);
    ORVEX_FIELD(balloonTimer);
    ORVEX_FIELD(birdTimer);
    ORVEX_FIELD(planeTimer);
    ORVEX_FIELD(cloudXSpeed);
    ORVEX_FIELD(balloonXSpeed);
    ORVEX_FIELD(balloonYSpeed);
    ORVEX_FIELD(birdXSpeed);
    ORVEX_FIELD(birdYSpeed);
    ORVEX_FIELD(planeXSpeed);
    ORVEX_FIELD(planeYSpeed);
    ORVEX_FIELD(spawnXMin);
    ORVEX_FIELD(spawnXMax);
    ORVEX_FIELD(spawnYMin);
    ORVEX_FIELD(spawnYMax);
    ORVEX_FIELD(skyInstance);
    ORVEX_FIELD(skyInstance0);
    ORVEX_FIELD(skyInstance1);
    ORVEX_FIELD(skyInstance2);
    ORVEX_FIELD(skyInstance3);
    ORVEX_FIELD(skyInstance4);
    ORVEX_FIELD(skyInstanceMovement);
    ORVEX_FIELD(skyInstanceMovement0);
    ORVEX_FIELD(skyInstanceMovement1);
    ORVEX_FIELD(skyInstanceMovement2);
    ORVEX_FIELD(skyInstanceMovement3);
    ORVEX_FIELD(skyInstanceMovement4);
    ORVEX_FIELD(levelWidth);
    ORVEX_FIELD(levelHeight);
}
