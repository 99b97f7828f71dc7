#pragma once
// Menu and HUD parts that follow the choice between touch and gamepad play: an object pair
// swapped by mode, objects shown in one mode only and the controller's button glyph.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class GameObject;
class Sprite;
class SpriteRenderer;
}

namespace Game
{
class GamepadDependendSelector : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GamepadDependendSelector)
public:
    void Awake();
    void Update();
    void SwitchInput(bool gamepad);

    Ref<OrvexEngine::GameObject> activeOnGamepad;
    Ref<OrvexEngine::GameObject> activeOnTouch;
    bool lastState = false;
};

class EnableChildrenIfGamepadUse : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(EnableChildrenIfGamepadUse)
public:
    void Start();
    void Update();
    void CheckAndDisable();
    // The entry is no longer switched; an index outside the list raises.
    void RemoveElementFromList(int32_t index);

    ScriptArray<Ref<OrvexEngine::GameObject>> enableObjects;
    bool enable = true;
    bool spriteRendererOnly = false;
    ScriptArray<Ref<OrvexEngine::SpriteRenderer>> spriteRenderers;
};

enum class ButtonType : int32_t
{
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
};

class DisplayGamepadButton : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(DisplayGamepadButton)
public:
    void Awake();
    void Update();
    // The glyph table for a controller name.
    const ScriptArray<Ref<OrvexEngine::Sprite>>& TableFor(const std::string& name) const;

    ScriptArray<Ref<OrvexEngine::Sprite>> ABXYsprites;
    ScriptArray<Ref<OrvexEngine::Sprite>> NUMBERsprites;
    ScriptArray<Ref<OrvexEngine::Sprite>> OUYAsprites;
    ScriptArray<Ref<OrvexEngine::Sprite>> PSsprites;
    ButtonType type = ButtonType::A;
    Ref<OrvexEngine::SpriteRenderer> sRenderer;
    ScriptString activeDevice;
};
} // namespace Game

ORVEX_DECLARE_SCRIPT_ENUM(Game::ButtonType)
