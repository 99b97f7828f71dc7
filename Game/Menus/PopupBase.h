#pragma once
// The tween-animated popup: its child "Panel" scales in and out, its child "Overlay" fades
// in and out; opening pauses a running level, the end of closing restores it. Subclasses
// fill the start and per-frame hooks.
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "Kits/WidgetKit/TweenScale.h"
#include "ScriptAPI/GameObject.h"

class TweenScale;

namespace OrvexEngine
{
class GameObject;
}

namespace Game
{
class TweenAlphaSprite;

class PopupBase : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PopupBase)
public:
    void Start();
    void Update();
    bool GetShow() const { return show; }
    virtual void OnPopupHideFinished() {}
    // A second Hide while closing changes nothing: one close callback, one restore.
    virtual void Hide();
    virtual void Show();
    virtual void ShowWithoutCheck();
    virtual void PopupStart() {}
    virtual void PopupUpdate() {}
    void OnShowTweenFinished();
    void OnHideTweenFinished();

    bool deactivatePanelOnStart = true;

protected:
    Ref<OrvexEngine::GameObject> panel;
    bool show = false;

private:
    void Open();
    Ref<TweenScale> tweenScale;
    Ref<TweenAlphaSprite> overlayTween;
    bool mHiding = false;
    bool mOpenedOverPause = false;
};
} // namespace Game
