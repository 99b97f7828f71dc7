#pragma once
// Plays recorded input (Platform/Host/ScriptedInput.h) into the touch layer and the
// accelerometer: before the input step of a frame, every event of that frame becomes a
// platform touch event of the rendering view (one callback per event, in file order) or an
// accelerometer sample. A section after a "scene" line waits for that scene's load and
// counts its frames from the first frame step after it; points are scaled from the file's
// view size to the rendering view's. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Platform/Host/HostTouch.h"
#include "Platform/Host/ScriptedInput.h"

class ScriptedInputPlayer
{
public:
    explicit ScriptedInputPlayer(const std::vector<ScriptedInputEvent>& events);
    explicit ScriptedInputPlayer(const ScriptedInput& input);

    // A scene finished loading inside the frame step last applied (or before the first):
    // when the next section waits for it, that section starts with the next frame step.
    void SceneLoaded(const std::string& name);
    // Applies the events of this frame step; timestamp is the frame's time in seconds.
    // Events of frames before the last one applied are dropped; those a section left when
    // the next one started are applied first. False when the script ends at this step.
    bool ApplyFrame(uint32_t frame, double timestamp);
    // Whether the script ends at the frame step after this one.
    bool EndsAfter(uint32_t frame) const;
    // Whether events of later frames remain.
    bool HasPendingEvents() const;
    // The section being played (0 before the first "scene" line's scene loads).
    int GetSection() const { return m_Section; }

private:
    void Apply(const ScriptedInputEvent& event, double timestamp);
    void ApplyTouch(const ScriptedInputEvent& event, double timestamp);
    void StartNextSection(uint32_t frame, double timestamp);
    // The end event's index, or the event count.
    size_t FindEnd() const;

    ScriptedInput m_Input;
    size_t m_Next = 0;
    size_t m_End = 0;
    int m_Section = 0;
    uint32_t m_SectionStart = 0;
    // The next section's scene has loaded; it starts with the next frame step.
    bool m_StartPending = false;
    bool m_Ended = false;
    // The script's fingers that are down, by their names in the script, and every platform
    // touch still tracked, in the order they went down.
    std::map<int, HostTouchRef> m_Down;
    std::vector<HostTouchRef> m_Tracked;
};

// The player's "-input <file>" switch: loads the file, fixes the random seed it names and
// starts playing it, each scene's load reported to it. False, with the reason logged, when
// the file is refused; true with nothing to do without the switch. Before the first scene
// loads, so that the first scene's own load can start a section.
bool StartScriptedInputFromCommandLine();
// A scene finished loading: the recorded input and the recording hear of it. Levels loaded
// by the frames report themselves; the first scene, loaded outside them, is reported by the
// start-up.
void ReportSceneLoadToScriptedInput();
// The frame step of a run, before the input step: the events of this frame, and the frame
// step the recorder stamps what comes next with. False when the recorded input ends here.
bool ApplyScriptedInputFrame(uint32_t frame, double timestamp);
// Whether the recorded input ends at the frame step after this one.
bool ScriptedInputEndsAfter(uint32_t frame);
void StopScriptedInput();
