#pragma once
// A colour-coded switch: any hit plays its "Triggered" animation and raises its colour's flag.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Animator;
class Collision2D;
} // namespace OrvexEngine

namespace Game
{
enum class platformColor : int32_t
{
    YELLOW = 0,
    RED = 1,
    BLUE = 2,
};

class TriggerAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TriggerAnimation)
public:
    // Every switch of a level clears the flags, so each level starts with none raised.
    void Start();
    void OnCollisionEnter2D(const Ref<OrvexEngine::Collision2D>& collision);

    platformColor myPlatformColor = platformColor::YELLOW;
    Ref<OrvexEngine::Animator> animator;
    int32_t currentBaseState = 0;

    static bool yellowTriggered;
    static bool redTriggered;
    static bool blueTriggered;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::platformColor)
