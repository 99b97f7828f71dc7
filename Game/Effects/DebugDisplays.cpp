#include "Game/Effects/DebugDisplays.h"
#include <cstdio>
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Modules/TextValueTypes.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
OrvexEngine::Color ColourOfFrameRate(float fps)
{
    if (fps < 10.0f)
        return OrvexEngine::Color::get_red();
    if (fps < 30.0f)
        return OrvexEngine::Color::get_yellow();
    return OrvexEngine::Color::get_white();
}

void FPSCOUNTER::Awake()
{
    OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

void FPSCOUNTER::Start()
{
    timeleft = updateInterval;
}

void FPSCOUNTER::Update()
{
    Ref<OrvexEngine::GUIText> text = GetComponent<OrvexEngine::GUIText>();
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (!text || dt <= 0.0f)
        return;
    timeleft -= dt;
    accum += OrvexEngine::Time::get_timeScale() / dt;
    ++frames;
    if (timeleft > 0.0f)
        return;
    const float fps = accum / float(frames);
    char shown[32];
    std::snprintf(shown, sizeof(shown), "%.2f FPS", double(fps));
    text->set_text(shown);
    text->get_material()->set_color(ColourOfFrameRate(fps));
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

void QueueMessage(std::deque<MessageInfo>& messages, const MessageInfo& message, size_t maxLines)
{
    if (messages.size() >= maxLines)
        messages.pop_front();
    messages.push_back(message);
}

OrvexEngine::Color ColourOfLogType(OrvexEngine::LogType type)
{
    switch (type)
    {
    case OrvexEngine::LogType::Error:
    case OrvexEngine::LogType::Exception: return OrvexEngine::Color::get_red();
    case OrvexEngine::LogType::Assert: return OrvexEngine::Color::get_cyan();
    case OrvexEngine::LogType::Warning: return OrvexEngine::Color::get_yellow();
    default: return OrvexEngine::Color::get_white();
    }
}

void OnScreenDebugger::Start()
{
    if (!OrvexEngine::Debug::get_isDebugBuild())
        return;
    for (int32_t i = 0; i < MAX_LINES; ++i)
    {
        Ref<OrvexEngine::GameObject> line = NewScriptObject<OrvexEngine::GameObject>(ScriptString("Debug Line"));
        line->get_transform()->set_parent(get_transform());
        line->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 1.0f, 0.0f));
        Ref<OrvexEngine::GUIText> text = line->AddComponent<OrvexEngine::GUIText>();
        text->set_alignment(OrvexEngine::TextAlignment::Left);
        text->set_anchor(OrvexEngine::TextAnchor::UpperLeft);
        text->set_pixelOffset(OrvexEngine::Vector2(10.0f, -20.0f * float(i) - 10.0f));
        text->set_text(ScriptString::Empty());
        lines.push_back(text);
    }
    OrvexEngine::Application::add_logMessageReceived(
        OrvexEngine::Application::LogCallback::Of<&OnScreenDebugger::OnLog>(this));
    mRegistered = true;
}

void OnScreenDebugger::OnDestroy()
{
    if (!mRegistered)
        return;
    mRegistered = false;
    OrvexEngine::Application::remove_logMessageReceived(
        OrvexEngine::Application::LogCallback::Of<&OnScreenDebugger::OnLog>(this));
}

void OnScreenDebugger::OnLog(const ScriptString& logMessage, const ScriptString& stackTrace, OrvexEngine::LogType type)
{
    if (!OrvexEngine::Debug::get_isDebugBuild())
        return;
    QueueMessage(messages, MessageInfo{logMessage, stackTrace, type}, size_t(MAX_LINES));
    for (size_t i = 0; i < messages.size() && i < lines.size(); ++i)
    {
        const OrvexEngine::Color colour = ColourOfLogType(messages[i].type);
        lines[i]->set_text(messages[i].logMessage);
        lines[i]->get_material()->set_color(colour);
    }
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::FPSCOUNTER;
using Game::OnScreenDebugger;
ORVEX_SCRIPT_CLASS(FPSCOUNTER, kGameImageName, "", "FPSCOUNTER", OrvexEngine::MonoBehaviour, kTypeAttributePublic)
{
    ORVEX_METHOD(Awake);
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_FIELD(updateInterval);
}
ORVEX_SCRIPT_CLASS(OnScreenDebugger, kGameImageName, "", "OnScreenDebugger", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(OnLog);
}
