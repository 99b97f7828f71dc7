#include "WidgetKitTestScripts.h"
#include <cstdio>
#include "Kits/WidgetKit/UICamera.h"
#include "ScriptAPI/GameObject.h"

namespace widgettest
{
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::string Format(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}
} // namespace widgettest

namespace Game
{
using widgettest::Format;
using widgettest::Log;

void SampleTween::OnUpdate(float factor, bool isFinished)
{
    samples.push_back(factor);
    finished.push_back(isFinished);
}

namespace
{
Ref<EventDelegate> Call(FinishHandlers* self, const char* method)
{
    return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(self), ScriptString(method));
}
} // namespace

void FinishHandlers::First() { Log().push_back("First"); }
void FinishHandlers::Second() { Log().push_back("Second"); }

void FinishHandlers::RemoveSelfAddSecond()
{
    Log().push_back("RemoveSelfAddSecond");
    tween->RemoveOnFinished(Call(this, "RemoveSelfAddSecond"));
    tween->AddOnFinished(Call(this, "Second"));
}

void FinishHandlers::RemoveSecond()
{
    Log().push_back("RemoveSecond");
    tween->RemoveOnFinished(Call(this, "Second"));
}

void FinishHandlers::PlayReverseAgain()
{
    Log().push_back("PlayReverseAgain");
    tween->PlayReverse();
}

void PointerRecorder::OnPress(bool pressed)
{
    Log().push_back(std::string(get_gameObject()->get_name().View()) + (pressed ? " OnPress true" : " OnPress false"));
}

void PointerRecorder::OnDrag(OrvexEngine::Vector2 delta)
{
    Log().push_back(std::string(get_gameObject()->get_name().View()) + " OnDrag " + Format(delta.x) + "," + Format(delta.y) +
                    " at " + Format(UICamera::currentTouch->pos.x) + "," + Format(UICamera::currentTouch->pos.y));
}

void PointerRecorder::OnClick() { Log().push_back(std::string(get_gameObject()->get_name().View()) + " OnClick"); }
void PointerRecorder::OnDoubleClick() { Log().push_back(std::string(get_gameObject()->get_name().View()) + " OnDoubleClick"); }
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
ORVEX_SCRIPT_CLASS(Game::SampleTween, kGameImageName, "", "SampleTween", UITweener, kTypeAttributePublic)
{
}
ORVEX_SCRIPT_CLASS(Game::FinishHandlers, kGameImageName, "", "FinishHandlers", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(First);
    ORVEX_METHOD(Second);
    ORVEX_METHOD(RemoveSelfAddSecond);
    ORVEX_METHOD(RemoveSecond);
    ORVEX_METHOD(PlayReverseAgain);
}
ORVEX_SCRIPT_CLASS(Game::PointerRecorder, kGameImageName, "", "PointerRecorder", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnPress);
    ORVEX_METHOD(OnDrag);
    ORVEX_METHOD(OnClick);
    ORVEX_METHOD(OnDoubleClick);
}

void RegisterWidgetKitTestScripts()
{
    Game::SampleTween::StaticClass();
    Game::FinishHandlers::StaticClass();
    Game::PointerRecorder::StaticClass();
}
