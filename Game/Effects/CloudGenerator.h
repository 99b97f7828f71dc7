#pragma once
// The level's static clouds, laid along the sky once when the level starts, and the cloud
// the ball bursts particles out of when it flies through.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace OrvexEngine
{
class Collider2D;
}

namespace Game
{
class CloudGenerator : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CloudGenerator)
public:
    // Once, from the level controller's start: clouds from x -10 to the level's width + 20.
    void GenerateClouds();
    // Null for a missing or empty array.
    Ref<OrvexEngine::GameObject> GetRandomCloudPrefab() const;

    ScriptArray<Ref<OrvexEngine::GameObject>> cloudPrefabs;
};

class Cloud : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Cloud)
public:
    // Only a collider with a body (the ball) bursts particles.
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);

    Ref<OrvexEngine::GameObject> particlePrefab;
};
} // namespace Game
