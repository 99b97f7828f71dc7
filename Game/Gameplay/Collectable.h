#pragma once
// A coin (or another collectable) the ball picks up by flying through it.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class AudioClip;
class Collider2D;
class GameObject;
} // namespace OrvexEngine

namespace Game
{
enum class CollectableType : int32_t
{
    COIN = 0,
};

class Collectable : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Collectable)
public:
    void Start();
    void OnTriggerEnter2D(const Ref<OrvexEngine::Collider2D>& col);

    CollectableType myType = CollectableType::COIN;
    Ref<OrvexEngine::GameObject> collectFX;
    Ref<OrvexEngine::GameObject> collectFXInstance;
    ScriptArray<Ref<OrvexEngine::AudioClip>> collectSounds;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::CollectableType)
