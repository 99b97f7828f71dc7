#pragma once
// Records a windowed run's touches (the mouse comes as a touch) as recorded input
// (Platform/Host/ScriptedInput.h) that a headless run plays back: the run's random seed,
// the view size, a "scene" line at each scene's load and the events stamped with the frame
// step that takes them in, counted from the section's start; the run's last frame step
// ends it. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Platform/Host/HostTouch.h"

class ScriptedInputRecorder
{
public:
    ScriptedInputRecorder(uint32_t seed, float viewWidth, float viewHeight);

    // Frame step `frame` begins: what comes from now on is taken in by the next one.
    void FrameStep(uint32_t frame);
    // A scene finished loading; a section starts with the next frame step.
    void SceneLoaded(const std::string& name);
    // One platform touch callback's touches; their locations are taken in the view.
    void Touches(const std::vector<HostTouchRef>& touches, const HostView* view);
    // The recording, ended at the next frame step. Fingers still down are cancelled first.
    std::string Finish(const HostView* view);

private:
    uint32_t Stamp() const { return m_NextStep - m_SectionStart; }
    void Line(const HostTouch& touch, const char* kind, int name, const HostView* view);

    std::string m_Text;
    uint32_t m_NextStep = 0;
    uint32_t m_SectionStart = 0;
    // The script's finger names of the touches that are down.
    std::map<const HostTouch*, int> m_Names;
    std::map<const HostTouch*, HostTouchRef> m_Held;
};

// The player's "-record <file>" switch: starts recording, for a windowed run. False, with the
// reason logged, when the switch has no file; true with nothing to do without the switch.
bool StartScriptedInputRecordingFromCommandLine();
void ScriptedInputFrameStep(uint32_t frame);
void ScriptedInputSceneLoaded(const std::string& name);
void RecordScriptedInputTouches(const std::vector<HostTouchRef>& touches);
// Writes the recording whole to its file (nothing without a recording).
void StopScriptedInputRecording();
