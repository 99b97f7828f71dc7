#pragma once
// The base of every menu, popup and HUD button: a sprite with a 2D collider that shrinks to
// 85 % while pressed and springs back, clicks with a sound and a short vibration, swaps its
// sprites while selected, wobbles while it has the menu focus, can keep its on-screen size
// when the camera zooms and can fade the screen out before its action. One class-wide
// switch blocks every button at once. Subclasses fill the OnButton hooks.
#include "Game/Menus/ISelectableButton.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

namespace OrvexEngine
{
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}

namespace Game
{
// The action handed to FadeOutAndCallMethod: only its method's name is used.
struct Func
{
    const char* methodName = nullptr;
};

class ButtonBase : public OrvexEngine::MonoBehaviour, public ISelectableButton
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonBase)
public:
    static bool get_buttonsAllowed();
    static void set_buttonsAllowed(bool value);

    bool get_Selected() const { return selected; }
    void set_Selected(bool value);
    bool getEnabled() const { return buttonIsEnabled; }
    void setEnabled(bool state) { buttonIsEnabled = state; }
    void OnEnterDown();
    void OnEnterUp();
    // Fades out in 0.45 s and calls the named method on this button 0.5 s later.
    void FadeOutAndCallMethod(const Func& del);
    void ChangeButtonIconSelected(const Ref<OrvexEngine::Sprite>& newIcon);
    void ChangeButtonIconUnselected(const Ref<OrvexEngine::Sprite>& newIcon);
    // UnassignedReferenceException for the first missing icon part.
    void DebugCheckForStuffNull();

    // Engine callbacks.
    void Awake();
    virtual void Start();
    void LateUpdate();
    void OnMouseDown();
    void OnMouseUpAsButton();
    void OnMouseEnter();
    void OnMouseExit();

    // ISelectableButton.
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelRight() override { return onRight; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelLeft() override { return onLeft; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelUp() override { return onUp; }
    Ref<OrvexEngine::GameObject> get_selectabelButton_nextSelDown() override { return onDown; }
    bool get_selectabelButton_Selected() override { return get_Selected(); }
    void set_selectabelButton_Selected(bool value) override { set_Selected(value); }
    void SelectabelButton_OnButtonGamepadOrKeyboardDeselect() override { OnButtonGamepadOrKeyboardDeselect(); }
    void SelectabelButton_OnButtonGamepadOrKeyboardSelect() override { OnButtonGamepadOrKeyboardSelect(); }
    void SelectabelButton_OnEnterDown() override { OnEnterDown(); }
    void SelectabelButton_OnEnterUp() override { OnEnterUp(); }

    // Hooks, empty here.
    virtual void OnButtonDown() {}
    virtual void OnButtonUp() {}
    virtual void OnButtonEnter() {}
    virtual void OnButtonExit() {}
    virtual void OnButtonAwake() {}
    virtual void OnButtonStart() {}
    virtual void OnButtonUpdate() {}
    virtual void OnButtonSelect() {}
    virtual void OnButtonDeselect() {}
    virtual void OnButtonGamepadOrKeyboardSelect() {}
    virtual void OnButtonGamepadOrKeyboardDeselect() {}
    virtual void Wobble();

    static bool ButtonsAllowedGetter;

    float scaleSpeed = 1.1f;
    float maxScale = 1.0f;
    float targetScale = 1.2f;
    float currentScale = 1.0f;
    float timer = 0.0f;
    float wobbleAmplitude = 0.11f;
    OrvexEngine::Vector2 origScale;
    bool shouldWobble = true;
    Ref<OrvexEngine::AudioClip> clickSound;
    bool buttonIsEnabled = true;
    bool keepSize = false;
    bool playSound = true;
    float startFOV = 60.0f;
    Ref<OrvexEngine::GameObject> IconHolder;
    Ref<OrvexEngine::Sprite> selectedBackground;
    Ref<OrvexEngine::Sprite> unselectedBackground;
    Ref<OrvexEngine::Sprite> selectedIcon;
    Ref<OrvexEngine::Sprite> unselectedIcon;
    Ref<OrvexEngine::Sprite> normalBackground;
    Ref<OrvexEngine::Sprite> normalIcon;
    Ref<OrvexEngine::SpriteRenderer> myRenderer;
    Ref<OrvexEngine::SpriteRenderer> iconRenderer;
    bool selectionPress = false;
    bool selected = false;
    Ref<OrvexEngine::GameObject> onUp;
    Ref<OrvexEngine::GameObject> onDown;
    Ref<OrvexEngine::GameObject> onLeft;
    Ref<OrvexEngine::GameObject> onRight;
    bool mouseHasExitButton = false;
    bool fadeOut = false;
    Ref<OrvexEngine::Transform> myTransform;
    bool overrideScaling = false;

protected:
    void OnSelect();
    void OnDeselect();

private:
    bool IsFocused() const;
};

// A button that only animates and sounds.
class ButtonAchievementsOpen : public ButtonBase
{
    ORVEX_SCRIPT_CLASS_BODY(ButtonAchievementsOpen)
};
} // namespace Game
