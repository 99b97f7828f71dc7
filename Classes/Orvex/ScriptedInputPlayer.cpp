#include "Classes/Orvex/ScriptedInputPlayer.h"
#include <algorithm>
#include <memory>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"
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

std::unique_ptr<ScriptedInputPlayer> gPlayer;
} // namespace

ScriptedInputPlayer::ScriptedInputPlayer(const std::vector<ScriptedInputEvent>& events) : m_Events(events)
{
}

void ScriptedInputPlayer::ApplyFrame(uint32_t frame, double timestamp)
{
    while (m_Next < m_Events.size() && m_Events[m_Next].frame <= frame)
    {
        const ScriptedInputEvent& event = m_Events[m_Next++];
        if (event.frame < frame)
            continue;
        if (event.kind == ScriptedInputEvent::kAcceleration)
            AddAccelerationEvent(event.x, event.y, event.z, timestamp);
        else
            ApplyTouch(event, timestamp);
    }
}

bool ScriptedInputPlayer::HasPendingEvents() const
{
    return m_Next < m_Events.size();
}

void ScriptedInputPlayer::ApplyTouch(const ScriptedInputEvent& event, double timestamp)
{
    HostView* view = GetShellRenderingView();
    HostPoint location;
    location.x = event.x;
    location.y = event.y;
    if (view != nullptr)
        location = view->ConvertToWindow(location);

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
    if (!HasCommandLineArgument(kInputSwitch))
        return true;
    const std::vector<std::string> values = GetValuesForArgument(kInputSwitch);
    if (values.empty() || values[0].empty())
    {
        ErrorString("-input needs the file of recorded input");
        return false;
    }
    std::vector<ScriptedInputEvent> events;
    std::string error;
    if (!LoadScriptedInputFile(values[0], events, error))
    {
        ErrorString(("Recorded input refused: " + error).c_str());
        return false;
    }
    gPlayer.reset(new ScriptedInputPlayer(events));
    return true;
}

void ApplyScriptedInputFrame(uint32_t frame, double timestamp)
{
    if (gPlayer)
        gPlayer->ApplyFrame(frame, timestamp);
}

void StopScriptedInput()
{
    gPlayer.reset();
}
