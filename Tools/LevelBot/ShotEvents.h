#pragma once
// The touches of the bot's actions as recorded-input events on frame steps: a tap of two
// frames on a point, and a shot's drag of the aim pad from where it rests, out in the shot's
// direction as far as its strength needs, held there and let go.
#include <cstdint>
#include <vector>
#include "Platform/Host/ScriptedInput.h"
#include "Tools/LevelBot/GameProbe.h"
#include "Tools/LevelBot/ShotPlan.h"

struct DragTiming
{
    // Moves from the pad's rest to the end, this many frames apart.
    int moves = 5;
    int spacing = 2;
    // Frames the thumb stays at the end before it lifts.
    int hold = 6;
};

// Frames a tap takes, from its down to its up.
constexpr int kTapFrames = 2;

std::vector<ScriptedInputEvent> TapEvents(uint32_t frame, const ViewPoint& at);
// The knob offset (0 to 1 of the pad's reach) that lights the shot's segments, or a value
// above 1 when every segment is lit only at full reach and beyond (the drag goes past the
// reach, where the knob stops); below 0 when the pad cannot light that many.
float KnobOffsetFor(const PadGeometry& pad, int arrows);
// Empty when the pad cannot give the shot's strength. The down is at frame + shot.wait.
std::vector<ScriptedInputEvent> ShotDragEvents(uint32_t frame, const PadGeometry& pad, const Shot& shot,
                                               const DragTiming& timing);
// Frames from the shot's decision point to the thumb's lift.
int ShotFrames(const Shot& shot, const DragTiming& timing);
