// A shot's drag: the thumb goes down where the pad rests, moves out in the shot's direction
// (up on the screen is up in the world) as far as the strength needs, stays, and lifts; the
// strength is chosen between the aim segments' distances so that exactly the asked number is
// lit, past the reach for all of them. A tap is a down and an up two frames later.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Tools/LevelBot/ShotEvents.h"

namespace ShotEventsTestsFile
{
namespace
{
// Segments 1 to 9 units from the ball; the pad's full reach gives 7.5 units.
PadGeometry Pad()
{
    PadGeometry pad;
    pad.rest = ViewPoint{128.0f, 614.0f};
    pad.reach = 192.0f;
    pad.reachWorld = 7.5f;
    for (int i = 1; i <= 9; ++i)
        pad.segments.push_back(float(i) * 0.8f);
    return pad;
}

// The segments the game lights at a knob offset: those whose distance the aim's reach passes.
int Lit(const PadGeometry& pad, float offset)
{
    const float reach = std::min(offset, 1.0f) * pad.reachWorld;
    int lit = 0;
    while (lit < int(pad.segments.size()) && pad.segments[size_t(lit)] <= reach)
        ++lit;
    return lit;
}

TEST(ShotEvents, TheKnobOffsetLightsTheAskedSegments)
{
    const PadGeometry pad = Pad();
    for (int arrows = 1; arrows <= 9; ++arrows)
    {
        const float offset = KnobOffsetFor(pad, arrows);
        ASSERT_GE(offset, 0.0f) << arrows;
        EXPECT_EQ(arrows, Lit(pad, offset)) << arrows;
        // A rounding of a point (1/192 of the reach) either way keeps the count.
        EXPECT_EQ(arrows, Lit(pad, offset + 1.0f / 192.0f)) << arrows;
        EXPECT_EQ(arrows, Lit(pad, offset - 1.0f / 192.0f)) << arrows;
    }
    // The ninth is lit only at the full reach (7.2 of 7.5 units): the drag goes past it.
    EXPECT_GT(KnobOffsetFor(pad, 9), 1.0f);
}

TEST(ShotEvents, StrengthsThePadCannotGiveAreRefused)
{
    PadGeometry pad = Pad();
    EXPECT_LT(KnobOffsetFor(pad, 0), 0.0f);
    EXPECT_LT(KnobOffsetFor(pad, 10), 0.0f);
    // A shorter reach: the segments beyond it cannot be lit, the last one it passes is the
    // full drag.
    pad.reachWorld = 4.0f;
    EXPECT_LT(KnobOffsetFor(pad, 6), 0.0f);
    EXPECT_GT(KnobOffsetFor(pad, 5), 1.0f);
    EXPECT_TRUE(ShotDragEvents(0, pad, Shot{45.0f, 6, 0}, DragTiming()).empty());
}

TEST(ShotEvents, TheDragGoesOutInTheShotsDirectionAndLifts)
{
    const PadGeometry pad = Pad();
    const DragTiming timing;
    struct Row
    {
        float angle;
        // The sign of the drag's view-point offset at the end.
        int dx, dy;
    };
    const Row rows[] = {{0.0f, 1, 0}, {45.0f, 1, -1}, {90.0f, 0, -1}, {135.0f, -1, -1}, {180.0f, -1, 0}, {-30.0f, 1, 1}};
    for (const Row& row : rows)
    {
        const Shot shot{row.angle, 5, 0};
        const std::vector<ScriptedInputEvent> events = ShotDragEvents(100, pad, shot, timing);
        ASSERT_EQ(size_t(timing.moves + 2), events.size()) << row.angle;
        EXPECT_EQ(ScriptedInputEvent::kDown, events.front().kind);
        EXPECT_EQ(100u, events.front().frame);
        EXPECT_EQ(pad.rest.x, events.front().x);
        EXPECT_EQ(pad.rest.y, events.front().y);
        const ScriptedInputEvent& up = events.back();
        EXPECT_EQ(ScriptedInputEvent::kUp, up.kind);
        EXPECT_EQ(uint32_t(100 + ShotFrames(shot, timing)), up.frame);
        const float dx = up.x - pad.rest.x, dy = up.y - pad.rest.y;
        EXPECT_EQ(row.dx, (dx > 0.5f) - (dx < -0.5f)) << row.angle;
        EXPECT_EQ(row.dy, (dy > 0.5f) - (dy < -0.5f)) << row.angle;
        // As far as the strength needs, to the point's rounding.
        EXPECT_NEAR(KnobOffsetFor(pad, 5) * pad.reach, std::hypot(dx, dy), 1.0f) << row.angle;
        for (size_t i = 1; i + 1 < events.size(); ++i)
        {
            EXPECT_EQ(ScriptedInputEvent::kMove, events[i].kind);
            EXPECT_EQ(uint32_t(100 + timing.spacing * int(i)), events[i].frame);
        }
        // The thumb rests at the end before it lifts.
        EXPECT_EQ(events[events.size() - 2].x, up.x);
        EXPECT_EQ(events[events.size() - 2].y, up.y);
    }
}

TEST(ShotEvents, AWaitDelaysTheWholeDragAndPointsAreWhole)
{
    const PadGeometry pad = Pad();
    const std::vector<ScriptedInputEvent> now = ShotDragEvents(10, pad, Shot{33.0f, 7, 0}, DragTiming());
    const std::vector<ScriptedInputEvent> later = ShotDragEvents(10, pad, Shot{33.0f, 7, 45}, DragTiming());
    ASSERT_EQ(now.size(), later.size());
    for (size_t i = 0; i < now.size(); ++i)
    {
        EXPECT_EQ(now[i].frame + 45, later[i].frame);
        EXPECT_EQ(now[i].x, later[i].x);
        EXPECT_EQ(std::round(now[i].x), now[i].x);
        EXPECT_EQ(std::round(now[i].y), now[i].y);
    }
}

TEST(ShotEvents, ATapIsADownAndAnUpOnTheRoundedPoint)
{
    const std::vector<ScriptedInputEvent> tap = TapEvents(7, ViewPoint{850.4f, 183.6f});
    ASSERT_EQ(2u, tap.size());
    EXPECT_EQ(ScriptedInputEvent::kDown, tap[0].kind);
    EXPECT_EQ(ScriptedInputEvent::kUp, tap[1].kind);
    EXPECT_EQ(7u, tap[0].frame);
    EXPECT_EQ(uint32_t(7 + kTapFrames), tap[1].frame);
    for (const ScriptedInputEvent& event : tap)
    {
        EXPECT_EQ(850.0f, event.x);
        EXPECT_EQ(184.0f, event.y);
    }
}
} // namespace
} // namespace ShotEventsTestsFile
