#include "Tools/LevelBot/ShotEvents.h"
#include <cmath>

namespace
{
// A drag that asks for every segment goes this far past the reach: the knob stops at the
// reach, whatever a point's rounding does.
constexpr float kPastTheReach = 1.15f;

ScriptedInputEvent Touch(uint32_t frame, ScriptedInputEvent::Kind kind, float x, float y)
{
    ScriptedInputEvent event;
    event.frame = frame;
    event.kind = kind;
    event.touch = 0;
    event.x = std::round(x);
    event.y = std::round(y);
    return event;
}
} // namespace

std::vector<ScriptedInputEvent> TapEvents(uint32_t frame, const ViewPoint& at)
{
    return {Touch(frame, ScriptedInputEvent::kDown, at.x, at.y),
            Touch(frame + kTapFrames, ScriptedInputEvent::kUp, at.x, at.y)};
}

float KnobOffsetFor(const PadGeometry& pad, int arrows)
{
    const int count = int(pad.segments.size());
    if (arrows < 1 || arrows > count || pad.reachWorld <= 0.0f)
        return -1.0f;
    // The game lights the segments the aim's reach passes; the middle between the last one
    // lit and the next keeps the count whatever small rounding the touch points get.
    const float lit = pad.segments[size_t(arrows - 1)];
    if (lit > pad.reachWorld)
        return -1.0f;
    if (arrows == count)
        return kPastTheReach;
    const float next = pad.segments[size_t(arrows)];
    if (next > pad.reachWorld)
        return kPastTheReach;
    return 0.5f * (lit + next) / pad.reachWorld;
}

std::vector<ScriptedInputEvent> ShotDragEvents(uint32_t frame, const PadGeometry& pad, const Shot& shot,
                                               const DragTiming& timing)
{
    const float offset = KnobOffsetFor(pad, shot.arrows);
    if (offset < 0.0f || timing.moves < 1)
        return {};
    const float length = offset * pad.reach;
    const float radians = shot.angle * float(M_PI) / 180.0f;
    // View points grow downwards: up on the screen is negative y.
    const float dx = std::cos(radians) * length;
    const float dy = -std::sin(radians) * length;
    std::vector<ScriptedInputEvent> events;
    uint32_t at = frame + uint32_t(shot.wait);
    events.push_back(Touch(at, ScriptedInputEvent::kDown, pad.rest.x, pad.rest.y));
    for (int i = 1; i <= timing.moves; ++i)
    {
        at += uint32_t(timing.spacing);
        const float share = float(i) / float(timing.moves);
        events.push_back(Touch(at, ScriptedInputEvent::kMove, pad.rest.x + dx * share, pad.rest.y + dy * share));
    }
    at += uint32_t(timing.hold);
    events.push_back(Touch(at, ScriptedInputEvent::kUp, pad.rest.x + dx, pad.rest.y + dy));
    return events;
}

int ShotFrames(const Shot& shot, const DragTiming& timing)
{
    return shot.wait + timing.moves * timing.spacing + timing.hold;
}
