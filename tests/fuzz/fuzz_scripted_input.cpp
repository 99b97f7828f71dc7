// The recorded-input reader on arbitrary text, and what it accepts played into the touch
// layer. Invariants: a refused text leaves the input untouched and names a line within the
// text; an accepted one has frames that never go back within a section, sections that rise
// one scene at a time, rising line numbers, touches within range, finite numbers, a view size
// above 0 when given, an end only as the last event, and fingers that move or lift only while
// down. Played (each section's scene loading when the previous section is done), every frame
// reports at most 128 touches in rising finger order with valid phases, and no more active
// touches than reported ones.
#include <algorithm>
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

void Play(const ScriptedInput& input)
{
    const std::vector<ScriptedInputEvent>& events = input.events;
    HostRect frame;
    frame.width = 320.0f;
    frame.height = 480.0f;
    SetShellRenderingView(std::make_shared<HostView>(frame));
    ResetInputState();
    ScriptedInputPlayer player(input);
    // Only the frames that have events, and the one after each; each section's scene loads
    // once the one before is played, and run frames keep rising across sections.
    const size_t kMaxFrames = 256;
    size_t frames = 0;
    uint32_t runFrame = 0;
    uint32_t sectionStart = 0;
    int section = 0;
    for (size_t i = 0; i < events.size() && frames < kMaxFrames; ++frames)
    {
        const ScriptedInputEvent& event = events[i];
        uint32_t at = runFrame;
        if (event.section != section)
        {
            ++section;
            player.SceneLoaded(input.sections[size_t(section)]);
            sectionStart = at;
        }
        else
        {
            if (event.frame > UINT32_MAX - sectionStart)
                break;
            at = std::max(runFrame, sectionStart + event.frame);
        }
        player.ApplyFrame(at, at / 60.0);
        UpdateInputForFrame();
        CheckFrame();
        if (at == UINT32_MAX)
            break;
        runFrame = at + 1;
        const uint32_t local = at - sectionStart;
        while (i < events.size() && events[i].section == section && events[i].frame <= local)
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
    ScriptedInput input;
    input.events.assign(1, sentinel);
    std::string error;
    if (!ParseScriptedInput(text, input, error))
    {
        Check(input.events.size() == 1 && input.events[0].line == -7 && input.sections.size() == 1,
              "a refused text changes nothing");
        Check(error.compare(0, 5, "line ") == 0, "the error names its line");
        const long line = std::strtol(error.c_str() + 5, nullptr, 10);
        long lines = 1;
        for (char c : text)
            lines += c == '\n';
        Check(line >= 1 && line <= lines, "the line is within the text");
        return 0;
    }
    Check(!input.sections.empty() && input.sections[0].empty(), "the first section is the run's start");
    for (size_t i = 1; i < input.sections.size(); ++i)
        Check(!input.sections[i].empty(), "a scene has a name");
    Check(input.viewWidth == 0.0f ? input.viewHeight == 0.0f
                                  : std::isfinite(input.viewWidth) && std::isfinite(input.viewHeight) &&
                                        input.viewHeight > 0.0f && input.viewWidth > 0.0f,
          "a view size is above 0");
    std::set<int> down;
    uint32_t frame = 0;
    int line = 0;
    int section = 0;
    for (size_t i = 0; i < input.events.size(); ++i)
    {
        const ScriptedInputEvent& event = input.events[i];
        Check(event.section >= section && size_t(event.section) < input.sections.size(), "sections rise");
        if (event.section != section)
            frame = 0;
        section = event.section;
        Check(event.frame >= frame, "frames never go back within a section");
        Check(event.line > line, "lines rise");
        frame = event.frame;
        line = event.line;
        Check(std::isfinite(event.x) && std::isfinite(event.y) && std::isfinite(event.z), "finite numbers");
        if (event.kind == ScriptedInputEvent::kEnd)
        {
            Check(i + 1 == input.events.size(), "the end is the last event");
            continue;
        }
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
    Play(input);
    return 0;
}
