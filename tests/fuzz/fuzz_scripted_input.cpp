// The recorded-input reader on arbitrary text. Invariants: a refused text leaves the events
// untouched and names a line within the text; an accepted one has frames that never go
// back, rising line numbers, touches within range, finite numbers, and fingers that move
// or lift only while down.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>
#include "Platform/Host/ScriptedInput.h"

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
    return 0;
}
