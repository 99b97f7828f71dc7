#pragma once
// The ball's impacts: a sound from a touch-down on, and from a hard one on the grass, the
// stones of a tile or a shock wave where it hit. One particle object per kind serves the scene.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Collision2D;
}

namespace Game
{
enum class ImpactType : int32_t
{
    GRASS = 0,
    SHOCKWAVE = 1,
    STONE = 2,
};

class ImpactFX : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ImpactFX)
public:
    static constexpr float MIN_SOUND_MAGNITUDE = 0.4f;
    enum class Direction : int32_t
    {
        TOP = 0,
        BOTTOM = 1,
        LEFT = 2,
        RIGHT = 3,
    };

    void Start();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& col);

    ScriptArray<Ref<OrvexEngine::AudioClip>> impactSounds;
    float impactThreshold = 7.0f;
    Ref<OrvexEngine::GameObject> prefab;
    ImpactType type = ImpactType::GRASS;

    static Ref<OrvexEngine::GameObject> grassParticles;
    static Ref<OrvexEngine::GameObject> stoneParticles;
    static Ref<OrvexEngine::GameObject> shockwave;

private:
    static bool CheckNormal(OrvexEngine::Vector2 normal, Direction direction);
    static Ref<OrvexEngine::GameObject>& Shared(ImpactType type);
    // Moves the shared object to the hit, shows it and, with a particle system, throws 7.
    static void Burst(const Ref<OrvexEngine::GameObject>& particles, OrvexEngine::Vector2 point, float speed,
                      bool emit);
};
} // namespace Game
