#pragma once
// Plays recorded input (Platform/Host/ScriptedInput.h) into the touch layer and the
// accelerometer: before the input step of frame N, every event of frame N becomes a
// platform touch event of the rendering view (one callback per event, in file order) or an
// accelerometer sample. Main thread only.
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

    // Applies the events of this frame; timestamp is the frame's time in seconds. Frames
    // before the last one applied are ignored.
    void ApplyFrame(uint32_t frame, double timestamp);
    // Whether events of later frames remain.
    bool HasPendingEvents() const;

private:
    void ApplyTouch(const ScriptedInputEvent& event, double timestamp);

    std::vector<ScriptedInputEvent> m_Events;
    size_t m_Next = 0;
    // The script's fingers that are down, by their names in the script, and every platform
    // touch still tracked, in the order they went down.
    std::map<int, HostTouchRef> m_Down;
    std::vector<HostTouchRef> m_Tracked;
};

// The player's "-input <file>" switch: loads the file and starts playing it. False, with
// the reason logged, when the file is refused; true with nothing to do without the switch.
bool StartScriptedInputFromCommandLine();
// The frame step of a headless run, before the input step: the events of this frame.
void ApplyScriptedInputFrame(uint32_t frame, double timestamp);
void StopScriptedInput();
