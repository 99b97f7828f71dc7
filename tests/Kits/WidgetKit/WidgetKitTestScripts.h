#pragma once
// Script classes of the widget kit's tests, in "Game.dll": a tween that records its samples,
// a component whose methods tweens call back by name, and a widget that records the pointer
// messages it is sent. All record into one log.
#include <string>
#include <vector>
#include "Kits/WidgetKit/UITweener.h"
#include "ScriptAPI/Math/Vector2.h"

namespace widgettest
{
std::vector<std::string>& Log();
std::string Format(float value);
} // namespace widgettest

namespace Game
{
class SampleTween : public UITweener
{
    ORVEX_SCRIPT_CLASS_BODY(SampleTween)
public:
    void OnUpdate(float factor, bool isFinished) override;
    std::vector<float> samples;
    std::vector<bool> finished;
};

// Finish handlers by name: each logs its name; some change the tween's list while it runs.
class FinishHandlers : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FinishHandlers)
public:
    void First();
    void Second();
    void RemoveSelfAddSecond();
    void RemoveSecond();
    void PlayReverseAgain();
    Ref<UITweener> tween;
};

class PointerRecorder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PointerRecorder)
public:
    void OnPress(bool pressed);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnClick();
    void OnDoubleClick();
};
} // namespace Game

void RegisterWidgetKitTestScripts();
