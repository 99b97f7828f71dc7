#include "Classes/Orvex/ScriptedInputRecorder.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include "Classes/Orvex/PlayerRandomSeed.h"
#include "Classes/Orvex/ScriptedInputSwitch.h"
#include "Platform/Posix/DurableFile.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Player/PlayerExitStatus.h"
#include "Runtime/iOS/ShellRenderingView.h"

namespace
{
const char kRecordSwitch[] = "record";

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.7g", double(value));
    return text;
}

struct Recording
{
    std::string path;
    std::unique_ptr<ScriptedInputRecorder> recorder;
};
Recording gRecording;
} // namespace

ScriptedInputRecorder::ScriptedInputRecorder(uint32_t seed, float viewWidth, float viewHeight)
{
    m_Text = "# recorded input: frame kind touch x y\n";
    m_Text += "seed " + std::to_string(seed) + "\n";
    m_Text += "view " + Number(viewWidth) + " " + Number(viewHeight) + "\n";
}

void ScriptedInputRecorder::FrameStep(uint32_t frame)
{
    m_NextStep = frame + 1;
}

void ScriptedInputRecorder::SceneLoaded(const std::string& name)
{
    m_Text += "scene " + name + "\n";
    m_SectionStart = m_NextStep;
}

void ScriptedInputRecorder::Line(const HostTouch& touch, const char* kind, int name, const HostView* view)
{
    const HostPoint location = touch.LocationInView(view);
    m_Text += std::to_string(Stamp()) + " " + kind + " " + std::to_string(name) + " " + Number(location.x) + " " +
              Number(location.y) + "\n";
}

void ScriptedInputRecorder::Touches(const std::vector<HostTouchRef>& touches, const HostView* view)
{
    for (const HostTouchRef& touch : touches)
    {
        if (!touch)
            continue;
        auto found = m_Names.find(touch.get());
        const int phase = touch->GetPhase();
        if (phase == HostTouch::kBegan)
        {
            // A touch that begins again ended unseen.
            if (found != m_Names.end())
            {
                Line(*touch, "cancel", found->second, view);
                m_Names.erase(found);
            }
            // The lowest name that is free.
            std::set<int> taken;
            for (const auto& entry : m_Names)
                taken.insert(entry.second);
            int name = 0;
            while (taken.count(name) != 0)
                ++name;
            m_Names[touch.get()] = name;
            m_Held[touch.get()] = touch;
            Line(*touch, "down", name, view);
            continue;
        }
        // A touch that went down before the recording began is not in it.
        if (found == m_Names.end() || phase == HostTouch::kStationary)
            continue;
        if (phase == HostTouch::kMoved)
        {
            Line(*touch, "move", found->second, view);
            continue;
        }
        Line(*touch, phase == HostTouch::kEnded ? "up" : "cancel", found->second, view);
        m_Held.erase(touch.get());
        m_Names.erase(found);
    }
}

std::string ScriptedInputRecorder::Finish(const HostView* view)
{
    for (const auto& entry : m_Names)
        Line(*m_Held[entry.first], "cancel", entry.second, view);
    m_Names.clear();
    m_Held.clear();
    m_Text += std::to_string(Stamp()) + " end\n";
    return m_Text;
}

bool StartScriptedInputRecordingFromCommandLine()
{
    return StartWithScriptedInputSwitch(kRecordSwitch, "the file to record the input to", [](const std::string& path) {
        HostRect frame;
        if (HostView* view = GetShellRenderingView())
            frame = view->GetFrame();
        gRecording.path = path;
        gRecording.recorder.reset(new ScriptedInputRecorder(GetPlayerRandomSeed(), frame.width, frame.height));
        LogPrintf("OrvexPlayer: recording the input to %s\n", gRecording.path.c_str());
        return true;
    });
}

void ScriptedInputFrameStep(uint32_t frame)
{
    if (gRecording.recorder)
        gRecording.recorder->FrameStep(frame);
}

void ScriptedInputSceneLoaded(const std::string& name)
{
    if (gRecording.recorder)
        gRecording.recorder->SceneLoaded(name);
}

void RecordScriptedInputTouches(const std::vector<HostTouchRef>& touches)
{
    if (gRecording.recorder)
        gRecording.recorder->Touches(touches, GetShellRenderingView());
}

void StopScriptedInputRecording()
{
    if (!gRecording.recorder)
        return;
    const std::string text = gRecording.recorder->Finish(GetShellRenderingView());
    gRecording.recorder.reset();
    int error = 0;
    if (WriteFileDurably(gRecording.path, text.data(), text.size(), 0666, &error))
        LogPrintf("OrvexPlayer: recorded input written to %s\n", gRecording.path.c_str());
    else
    {
        const std::string message = "Recorded input not written to " + gRecording.path + ": " + std::strerror(error);
        EndPlayerWithError(1, message.c_str());
    }
}
