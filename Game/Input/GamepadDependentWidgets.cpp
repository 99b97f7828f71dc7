#include "Game/Input/GamepadDependentWidgets.h"
#include <string>
#include "Game/Input/InputController.h"
#include "Kits/InputKit/InputDeviceManager.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
// ---- object pair ----

void GamepadDependendSelector::Awake()
{
    lastState = InputController::get_useGamepadAllowed();
    SwitchInput(lastState);
}

void GamepadDependendSelector::Update()
{
    const bool allowed = InputController::get_useGamepadAllowed();
    if (allowed != lastState)
        SwitchInput(allowed);
    lastState = allowed;
}

void GamepadDependendSelector::SwitchInput(bool gamepad)
{
    if (activeOnGamepad)
        activeOnGamepad->SetActive(gamepad);
    if (activeOnTouch)
        activeOnTouch->SetActive(!gamepad);
}

// ---- objects of one mode ----

void EnableChildrenIfGamepadUse::Start()
{
    if (spriteRendererOnly && !enableObjects.IsNull())
    {
        spriteRenderers = ScriptArray<Ref<OrvexEngine::SpriteRenderer>>::New(enableObjects.Length());
        for (int32_t i = 0; i < enableObjects.Length(); ++i)
            if (enableObjects.Get(i))
                spriteRenderers.Set(i, enableObjects.Get(i)->GetComponent<OrvexEngine::SpriteRenderer>());
    }
    CheckAndDisable();
}

void EnableChildrenIfGamepadUse::Update() { CheckAndDisable(); }

void EnableChildrenIfGamepadUse::CheckAndDisable()
{
    const bool value = InputController::get_useGamepad() ? enable : !enable;
    for (int32_t i = 0; !enableObjects.IsNull() && i < enableObjects.Length(); ++i)
    {
        Ref<OrvexEngine::GameObject> object = enableObjects.Get(i);
        if (!object)
            continue;
        if (!spriteRendererOnly)
            object->SetActive(value);
        else if (!spriteRenderers.IsNull() && i < spriteRenderers.Length() && spriteRenderers.Get(i))
            spriteRenderers.Get(i)->set_enabled(value);
    }
}

void EnableChildrenIfGamepadUse::RemoveElementFromList(int32_t index)
{
    if (enableObjects.IsNull() || index < 0 || index >= enableObjects.Length())
        throw IndexOutOfRangeException("Index was outside the bounds of the array.");
    enableObjects.Set(index, Ref<OrvexEngine::GameObject>());
}

// ---- button glyph ----

void DisplayGamepadButton::Awake()
{
    sRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
}

const ScriptArray<Ref<OrvexEngine::Sprite>>& DisplayGamepadButton::TableFor(const std::string& name) const
{
    if (name == "Playstation 3 Controller" || name == "Playstation 4 Controller")
        return PSsprites;
    if (name == "OUYA Controller")
        return OUYAsprites;
    if (name == "Logitech RumblePad 2 Controller" || name == "Logitech Dual Action" || name == "Generic Gamepad" ||
        name == "Executioner X Controller")
        return NUMBERsprites;
    return ABXYsprites;
}

void DisplayGamepadButton::Update()
{
    const std::string& name = InputDeviceManager::ActiveDevice().Name;
    if (!activeDevice.IsNull() && activeDevice.View() == name)
        return;
    activeDevice = ScriptString(name);
    sRenderer->set_sprite(TableFor(name).Get(int32_t(type)));
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::DisplayGamepadButton;
using Game::EnableChildrenIfGamepadUse;
using Game::GamepadDependendSelector;
ORVEX_SCRIPT_ENUM(Game::ButtonType, kGameImageName, "", "ButtonType")
ORVEX_SCRIPT_CLASS(GamepadDependendSelector, kGameImageName, "", "GamepadDependendSelector", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(SwitchInput);
    ORVEX_FIELD(activeOnGamepad);
    ORVEX_FIELD(activeOnTouch);
}
ORVEX_SCRIPT_CLASS(EnableChildrenIfGamepadUse, kGameImageName, "", "EnableChildrenIfGamepadUse",
                   OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(CheckAndDisable);
    ORVEX_METHOD(RemoveElementFromList);
    ORVEX_FIELD(enableObjects);
    ORVEX_FIELD(enable);
    ORVEX_FIELD(spriteRendererOnly);
}
ORVEX_SCRIPT_CLASS(DisplayGamepadButton, kGameImageName, "", "DisplayGamepadButton", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(ABXYsprites);
    ORVEX_FIELD(NUMBERsprites);
    ORVEX_FIELD(OUYAsprites);
    ORVEX_FIELD(PSsprites);
    ORVEX_FIELD(type);
}
