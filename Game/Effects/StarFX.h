#pragma once
// A short-lived star: turned at random, gone after a second of game time.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class StarFX : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(StarFX)
public:
    static constexpr float kLifetime = 1.0f;
    void Start();
};
} // namespace Game
