#pragma once
// The component of every menu popup: it scales in when it is enabled and scales out when it
// is hidden, through the widget kit's scale tween on its own object.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "Kits/WidgetKit/TweenScale.h"

class TweenScale;

namespace Game
{
typedef ScriptDelegate<void()> PopupEvent;

class PopupBase2 : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PopupBase2)
public:
    virtual void Start();
    void OnEnable();
    // From scale (0, 0, 1): the tween plays forward from its beginning.
    void RestartAnimation();
    virtual void Hide();
    void ResetStartAnimation();

    Ref<TweenScale> get_scaleAnimation() const { return scaleAnimation; }
    void set_scaleAnimation(const Ref<TweenScale>& value) { scaleAnimation = value; }
    bool get_isVisible() const { return isVisible; }
    void set_isVisible(bool value) { isVisible = value; }
    void add_OnOpened(const PopupEvent::Handler& handler) { OnOpened.Add(handler); }
    void remove_OnOpened(const PopupEvent::Handler& handler) { OnOpened.Remove(handler); }
    void add_OnClosed(const PopupEvent::Handler& handler) { OnClosed.Add(handler); }
    void remove_OnClosed(const PopupEvent::Handler& handler) { OnClosed.Remove(handler); }

    PopupEvent OnOpened;
    PopupEvent OnClosed;

private:
    Ref<TweenScale> scaleAnimation;
    bool isVisible = false;
};
} // namespace Game
