#include "Classes/Orvex/ScriptedInputPlayer.h"
#include <algorithm>
#include <memory>
#include "Classes/Orvex/PlayerRandomSeed.h"
#include "Classes/Orvex/ScriptedInputFrameHook.h"
#include "Classes/Orvex/ScriptedInputRecorder.h"
#include "Classes/Orvex/ScriptedInputSwitch.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/iOS/AccelerationInput.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
const char kInputSwitch[] = "input";

int TouchPhaseOf(ScriptedInputEvent::Kind kind)
{
    switch (kind)
    {
    case ScriptedInputEvent::kDown:
        return HostTouch::kBegan;
    case ScriptedInputEvent::kMove:
        return HostTouch::kMoved;
    case ScriptedInputEvent::kUp:
        return HostTouch::kEnded;
    default:
        return HostTouch::kCanceled;
    }
}

ScriptedInput InputOf(const std::vector<ScriptedInputEvent>& events)
{
    ScriptedInput input;
    input.events = events;
    for (ScriptedInputEvent& event : input.events)
        event.section = 0;
    return input;
}

std::unique_ptr<ScriptedInputPlayer> gPlayer;
bool gSceneCallbackRegistered = false;
} // namespace

void ReportSceneLoadToScriptedInput()
{
    const std::string name = GetLoadedLevelName();
    if (gPlayer)
        gPlayer->SceneLoaded(name);
    ScriptedInputSceneLoaded(name);
}

ScriptedInputPlayer::ScriptedInputPlayer(const std::vector<ScriptedInputEvent>& events)
    : ScriptedInputPlayer(InputOf(events))
{
}

ScriptedInputPlayer::ScriptedInputPlayer(const ScriptedInput& input) : m_Input(input)
{
    m_End = FindEnd();
}

size_t ScriptedInputPlayer::FindEnd() const
{
    for (size_t i = 0; i < m_Input.events.size(); ++i)
        if (m_Input.events[i].kind == ScriptedInputEvent::kEnd)
            return i;
    return m_Input.events.size();
}

void ScriptedInputPlayer::SceneLoaded(const std::string& name)
{
    const size_t next = size_t(m_Section) + 1;
    if (!m_StartPending && next < m_Input.sections.size() && m_Input.sections[next] == name)
        m_StartPending = true;
}

void ScriptedInputPlayer::StartNextSection(uint32_t frame, double timestamp)
{
    // The scene came sooner than when the input was recorded: what was left of the section
    // before it is applied at once, so that no finger stays down.
    size_t left = 0;
    while (m_Next < m_Input.events.size() && m_Input.events[m_Next].section == m_Section)
    {
        Apply(m_Input.events[m_Next++], timestamp);
        ++left;
    }
    ++m_Section;
    m_SectionStart = frame;
    m_StartPending = false;
    LogPrintf("OrvexPlayer: recorded input of scene %s from frame %u\n", m_Input.sections[size_t(m_Section)].c_str(),
              frame);
    if (left != 0)
        WarningString(("Recorded input: scene " + m_Input.sections[size_t(m_Section)] + " loaded before " +
                       std::to_string(left) + " events of the section before it, applied at once")
                          .c_str());
}

bool ScriptedInputPlayer::ApplyFrame(uint32_t frame, double timestamp)
{
    if (m_Ended)
        return false;
    if (m_StartPending)
        StartNextSection(frame, timestamp);
    if (frame < m_SectionStart)
        return true;
    const uint32_t local = frame - m_SectionStart;
    while (m_Next < m_Input.events.size() && m_Input.events[m_Next].section == m_Section &&
           m_Input.events[m_Next].frame <= local)
    {
        const ScriptedInputEvent& event = m_Input.events[m_Next++];
        if (event.kind == ScriptedInputEvent::kEnd)
        {
            m_Ended = true;
            return false;
        }
        if (event.frame == local)
            Apply(event, timestamp);
    }
    return true;
}

bool ScriptedInputPlayer::EndsAfter(uint32_t frame) const
{
    if (m_Ended || m_End == m_Input.events.size())
        return false;
    const int section = m_StartPending ? m_Section + 1 : m_Section;
    const uint32_t start = m_StartPending ? frame + 1 : m_SectionStart;
    const ScriptedInputEvent& end = m_Input.events[m_End];
    return end.section == section && frame + 1 >= start && end.frame == frame + 1 - start;
}

bool ScriptedInputPlayer::HasPendingEvents() const
{
    return m_Next < m_Input.events.size();
}

void ScriptedInputPlayer::Apply(const ScriptedInputEvent& event, double timestamp)
{
    if (event.kind == ScriptedInputEvent::kAcceleration)
        AddAccelerationEvent(event.x, event.y, event.z, timestamp);
    else if (event.kind != ScriptedInputEvent::kEnd)
        ApplyTouch(event, timestamp);
}

void ScriptedInputPlayer::ApplyTouch(const ScriptedInputEvent& event, double timestamp)
{
    HostView* view = GetShellRenderingView();
    HostPoint location;
    location.x = event.x;
    location.y = event.y;
    if (view != nullptr)
    {
        // Points taken on a view of another size land at the same place relative to it.
        if (m_Input.viewWidth > 0.0f && m_Input.viewHeight > 0.0f)
        {
            const HostRect frame = view->GetFrame();
            location.x *= frame.width / m_Input.viewWidth;
            location.y *= frame.height / m_Input.viewHeight;
        }
        location = view->ConvertToWindow(location);
    }

    HostTouchRef touch;
    if (event.kind == ScriptedInputEvent::kDown)
    {
        HostViewRef owner = view != nullptr ? view->shared_from_this() : HostViewRef();
        touch = std::make_shared<HostTouch>(owner, location, timestamp);
        m_Down[event.touch] = touch;
        m_Tracked.push_back(touch);
    }
    else
    {
        // The reader lets only fingers that are down move or lift.
        auto found = m_Down.find(event.touch);
        if (found == m_Down.end())
            return;
        touch = found->second;
        touch->Update(TouchPhaseOf(event.kind), location, timestamp);
    }
    ProcessTouches({touch}, m_Tracked);
    if (event.kind == ScriptedInputEvent::kUp || event.kind == ScriptedInputEvent::kCancel)
    {
        m_Down.erase(event.touch);
        m_Tracked.erase(std::remove(m_Tracked.begin(), m_Tracked.end(), touch), m_Tracked.end());
    }
}

bool StartScriptedInputFromCommandLine()
{
    if (!gSceneCallbackRegistered)
        gSceneCallbackRegistered = GetGlobalCallbacks().levelWasLoaded.Register(&ReportSceneLoadToScriptedInput);
    return StartWithScriptedInputSwitch(kInputSwitch, "the file of recorded input", [](const std::string& path) {
        ScriptedInput input;
        std::string error;
        if (!LoadScriptedInputFile(path, input, error))
        {
            ErrorString(("Recorded input refused: " + error).c_str());
            return false;
        }
        if (input.hasSeed && !FixPlayerRandomSeed(input.seed, ("the recorded input " + path).c_str(), error))
        {
            ErrorString(("Recorded input refused: " + error).c_str());
            return false;
        }
        gPlayer.reset(new ScriptedInputPlayer(input));
        return true;
    });
}

bool ApplyScriptedInputFrame(uint32_t frame, double timestamp)
{
    ScriptedInputFrameStep(frame);
    if (gPlayer && !gPlayer->ApplyFrame(frame, timestamp))
        return false;
    RunScriptedInputFrameHook(frame, timestamp);
    return true;
}

bool ScriptedInputEndsAfter(uint32_t frame)
{
    return gPlayer && gPlayer->EndsAfter(frame);
}

void StopScriptedInput()
{
    gPlayer.reset();
    if (gSceneCallbackRegistered)
        GetGlobalCallbacks().levelWasLoaded.Unregister(&ReportSceneLoadToScriptedInput);
    gSceneCallbackRegistered = false;
}
