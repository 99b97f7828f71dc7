// The recorded-input reader on arbitrary text, and what it accepts played into the touch
// layer. Invariants: a refused text leaves the events untouched and names a line within the
// text; an accepted one has frames that never go back, rising line numbers, touches within
// range, finite numbers, and fingers that move or lift only while down. Played, every frame
// reports at most 128 touches in rising finger order with valid phases, and no more active
// touches than reported ones.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include <memory>
#include "Classes/Orvex/ScriptedInputPlayer.h"
#include "Platform/Host/ScriptedInput.h"
#include "Runtime/iOS/AccelerationInput.h"
#include "Runtime/iOS/ShellRenderingView.h"
#include "Runtime/iOS/TouchInput.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
void CheckFrame()
{
    const unsigned count = GetFrameTouchCount();
    Check(count <= kMaxTouchCount, "at most 128 touches");
    Check(GetActiveTouchCount() <= count, "every active touch is reported");
    int previous = -1;
    for (unsigned i = 0; i < count; ++i)
    {
        Touch touch;
        Check(GetFrameTouch(i, touch), "every counted touch is there");
        Check(touch.m_FingerId > previous && touch.m_FingerId < kMaxTouchCount, "finger ids rise within the table");
        Check(touch.m_Phase >= kTouchPhaseBegan && touch.m_Phase <= kTouchPhaseCanceled, "valid phase");
        previous = touch.m_FingerId;
    }
    Touch past;
    Check(!GetFrameTouch(count, past), "nothing past the count");
}

void Play(const std::vector<ScriptedInputEvent>& events)
{
    HostRect frame;
    frame.width = 320.0f;
    frame.height = 480.0f;
    SetShellRenderingView(std::make_shared<HostView>(frame));
    ResetInputState();
    ScriptedInputPlayer player(events);
    // Only the frames that have events, and the one after each.
    const size_t kMaxFrames = 256;
    size_t frames = 0;
    for (size_t i = 0; i < events.size() && frames < kMaxFrames; ++frames)
    {
        const uint32_t at = events[i].frame;
        player.ApplyFrame(at, at / 60.0);
        UpdateInputForFrame();
        CheckFrame();
        while (i < events.size() && events[i].frame == at)
            ++i;
    }
    UpdateInputForFrame();
    CheckFrame();
    ReleaseTouchInput();
    ReleaseAccelerationInput();
    SetShellRenderingView(nullptr);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptedInputEvent sentinel;
    sentinel.line = -7;
    std::vector<ScriptedInputEvent> events(1, sentinel);
    std::string error;
    if (!ParseScriptedInput(text, events, error))
    {
        Check(events.size() == 1 && events[0].line == -7, "a refused text changes nothing");
        Check(error.compare(0, 5, "line ") == 0, "the error names its line");
        const long line = std::strtol(error.c_str() + 5, nullptr, 10);
        long lines = 1;
        for (char c : text)
            lines += c == '\n';
        Check(line >= 1 && line <= lines, "the line is within the text");
        return 0;
    }
    std::set<int> down;
    uint32_t frame = 0;
    int line = 0;
    for (const ScriptedInputEvent& event : events)
    {
        Check(event.frame >= frame, "frames never go back");
        Check(event.line > line, "lines rise");
        frame = event.frame;
        line = event.line;
        Check(std::isfinite(event.x) && std::isfinite(event.y) && std::isfinite(event.z), "finite numbers");
        if (event.kind == ScriptedInputEvent::kAcceleration)
            continue;
        Check(event.touch >= 0 && event.touch <= kScriptedInputMaxTouch, "touch within range");
        if (event.kind == ScriptedInputEvent::kDown)
            Check(down.insert(event.touch).second, "a finger goes down once");
        else
            Check(down.count(event.touch) == 1, "only a finger that is down moves or lifts");
        if (event.kind == ScriptedInputEvent::kUp || event.kind == ScriptedInputEvent::kCancel)
            down.erase(event.touch);
    }
    Play(events);
    return 0;
}
