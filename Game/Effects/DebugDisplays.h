#pragma once
// Displays for development: a frame-rate counter coloured by speed, and the last twenty log
// messages on screen, coloured by their type.
#include <cstdint>
#include <deque>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Modules/GUIText.h"

namespace Game
{
// Frames of delta 0 are skipped: they carry no rate.
class FPSCOUNTER : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(FPSCOUNTER)
public:
    void Awake();
    void Start();
    void Update();

    float updateInterval = 0.5f;
    float accum = 0.0f;
    int32_t frames = 0;
    float timeleft = 0.0f;
};

// Red below 10 frames a second, yellow below 30, white otherwise.
OrvexEngine::Color ColourOfFrameRate(float fps);

struct MessageInfo
{
    ScriptString logMessage;
    ScriptString stackTrace;
    OrvexEngine::LogType type = OrvexEngine::LogType::Log;
};

// The shown messages: the oldest leaves when a new one comes to a full screen.
void QueueMessage(std::deque<MessageInfo>& messages, const MessageInfo& message, size_t maxLines);
// Error and exception red, assert cyan, warning yellow, log white.
OrvexEngine::Color ColourOfLogType(OrvexEngine::LogType type);

class OnScreenDebugger : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(OnScreenDebugger)
public:
    static constexpr int32_t MAX_LINES = 20;

    void Start();
    void OnDestroy();
    void OnLog(const ScriptString& logMessage, const ScriptString& stackTrace, OrvexEngine::LogType type);
    int32_t QueuedMessages() const { return int32_t(messages.size()); }

    std::vector<Ref<OrvexEngine::GUIText>> lines;
    std::deque<MessageInfo> messages;

private:
    bool mRegistered = false;
};
} // namespace Game
