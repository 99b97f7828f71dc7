#pragma once
// The footballers standing in the main menu and in the snapped-window view: the menu's
// figures pick idle variations from a random animator parameter each frame; the snapped
// view's figure warms up or looks bored at a tap and wears the player's team kit.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Animator;
}

namespace Game
{
class PlayerInMenu : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerInMenu)
public:
    void Start();
    void Update();

    Ref<OrvexEngine::Animator> animator;
    int32_t randomValue = 0;
};

class PlayerInSnapView : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerInSnapView)
public:
    void Start();
    void Update();
    void OnEnable();

    Ref<OrvexEngine::Animator> animator;
    int32_t randomValue = 0;
};
} // namespace Game
