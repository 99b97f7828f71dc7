#pragma once
// What crosses the sky during play: clouds, balloons, flocks of birds and planes, spawned
// by frequency or at scheduled level times, each moving on its own until it leaves the level.
#include <vector>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Game
{
class SkyObjectMovement : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SkyObjectMovement)
public:
    void Start();
    void Update();

    // World units per second, in the object's own space.
    float xSpeed = 0.0f;
    float ySpeed = 0.0f;

private:
    Ref<OrvexEngine::Transform> m_Transform;
    float m_LevelWidth = 0.0f;
    float m_LevelHeight = 0.0f;
};

class SkyObjectGenerator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(SkyObjectGenerator)
public:
    void Start();
    void Update();
    // Null for a missing or empty array.
    static Ref<OrvexEngine::GameObject>
    getRandomPrefab(const ScriptArray<Ref<OrvexEngine::GameObject>>& prefabs);

    ScriptArray<Ref<OrvexEngine::GameObject>> cloudPrefabs;
    ScriptArray<Ref<OrvexEngine::GameObject>> balloonPrefabs;
    ScriptArray<Ref<OrvexEngine::GameObject>> birdPrefabs;
    ScriptArray<Ref<OrvexEngine::GameObject>> planePrefabs;
    // Spawns per minute; 0: none of the kind by frequency.
    float cloudFrequency = 0.0f;
    float balloonFrequency = 0.0f;
    float birdFrequency = 0.0f;
    float planeFrequency = 0.0f;
    // Level times in seconds, one object of the kind each.
    ScriptArray<float> cloudSpawnTimes;
    ScriptArray<float> balloonSpawnTimes;
    ScriptArray<float> birdSpawnTimes;
    ScriptArray<float> planeSpawnTimes;
    bool useFrequency = false;

    float cloudTimer = 0.0f;
    float balloonTimer = 0.0f;
    float birdTimer = 0.0f;
    float planeTimer = 0.0f;
    float cloudXSpeed = 0.4f;
    float balloonXSpeed = 0.3f;
    float balloonYSpeed = 0.15f;
    float birdXSpeed = 0.6f;
    float birdYSpeed = 0.13f;
    float planeXSpeed = -5.0f;
    float planeYSpeed = 0.1f;
    float spawnXMin = 0.0f;
    float spawnXMax = 0.0f;
    float spawnYMin = 0.0f;
    float spawnYMax = 0.0f;
    Ref<OrvexEngine::GameObject> skyInstance;
    Ref<OrvexEngine::GameObject> skyInstance0;
    Ref<OrvexEngine::GameObject> skyInstance1;
    Ref<OrvexEngine::GameObject> skyInstance2;
    Ref<OrvexEngine::GameObject> skyInstance3;
    Ref<OrvexEngine::GameObject> skyInstance4;
    Ref<SkyObjectMovement> skyInstanceMovement;
    Ref<SkyObjectMovement> skyInstanceMovement0;
    Ref<SkyObjectMovement> skyInstanceMovement1;
    Ref<SkyObjectMovement> skyInstanceMovement2;
    Ref<SkyObjectMovement> skyInstanceMovement3;
    Ref<SkyObjectMovement> skyInstanceMovement4;
    float levelWidth = 0.0f;
    float levelHeight = 0.0f;

private:
    enum Kind
    {
        kCloud,
        kBalloon,
        kBird,
        kPlane,
        kKindCount
    };
    void TimerIncrease();
    void Create(int kind);
    void createCloud();
    void createBalloon();
    void createBird();
    void createPlane();
    // Made at the position and rotation, with its movement's speeds set.
    Ref<OrvexEngine::GameObject> Spawn(const ScriptArray<Ref<OrvexEngine::GameObject>>& prefabs,
                                       OrvexEngine::Vector3 position, const OrvexEngine::Quaternion& rotation,
                                       float xs, float ys, Ref<SkyObjectMovement>* movement = nullptr);
    float RandomY() const;

    // Which entries of each schedule were spawned: an entry is used once, also one of 0.
    std::vector<bool> m_Used[kKindCount];
};
} // namespace Game
