#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Core/Misc/GUIEvent.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
void ExpectRect(const Rectf& actual, const Rectf& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct PushCase
{
    const char* name;
    Rectf parent;
    Rectf child;
    Rectf physical;
    Vector2f scroll;
};

TEST(GUIClipStateTest, PushCutsTheChildToItsParent)
{
    const PushCase cases[] = {
        {"inside the top-level clip", Rectf(), Rectf(-20, 10, 100, 50), Rectf(-20, 10, 100, 50), Vector2f(0, 0)},
        {"cut on the left", Rectf(0, 0, 50, 50), Rectf(-20, 10, 100, 50), Rectf(0, 10, 50, 40), Vector2f(-20, 0)},
        {"outside to the right", Rectf(0, 0, 50, 50), Rectf(80, 10, 20, 20), Rectf(80, 10, 0, 20), Vector2f(0, 0)},
        {"outside below", Rectf(0, 0, 50, 50), Rectf(0, 70, 20, 20), Rectf(0, 70, 20, 0), Vector2f(0, 0)},
    };
    for (const PushCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GUIClipState clip;
        GUIEvent event;
        event.type = GUIEvent::MouseMove;
        clip.BeginOnGUI(event);
        if (c.parent.width > 0)
            clip.Push(event, c.parent, Vector2f(0, 0), Vector2f(0, 0), false);
        clip.Push(event, c.child, Vector2f(0, 0), Vector2f(0, 0), false);
        ExpectRect(clip.GetTop()->physicalRect, c.physical);
        EXPECT_FLOAT_EQ(clip.GetTop()->scrollOffset.x, c.scroll.x);
        EXPECT_FLOAT_EQ(clip.GetTop()->scrollOffset.y, c.scroll.y);
        EXPECT_GE(clip.GetTop()->physicalRect.width, 0.0f);
        EXPECT_GE(clip.GetTop()->physicalRect.height, 0.0f);
    }
}

TEST(GUIClipStateTest, TheEventFollowsTheInnermostClipAndIsRestoredAtTheEnd)
{
    GUIClipState clip;
    GUIEvent event;
    event.type = GUIEvent::MouseDrag;
    event.mousePosition = Vector2f(30, 40);
    event.delta = Vector2f(2, 3);
    clip.BeginOnGUI(event);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 30);
    clip.Push(event, Rectf(10, 20, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 20);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 20);
    EXPECT_FLOAT_EQ(event.delta.x, 2);
    EXPECT_TRUE(clip.IsMouseInsideVisibleRect());
    ExpectRect(clip.GetVisibleRect(), Rectf(0, 0, 100, 100));
    clip.Pop(event);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 30);
    clip.EndOnGUI(event);
    EXPECT_EQ(clip.GetCount(), 0u);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 40);
    EXPECT_FLOAT_EQ(event.delta.y, 3);
}

TEST(GUIClipStateTest, ScrollWheelKeepsItsDelta)
{
    GUIClipState clip;
    GUIEvent event;
    event.type = GUIEvent::ScrollWheel;
    event.mousePosition = Vector2f(30, 40);
    event.delta = Vector2f(0, 5);
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf(10, 20, 100, 100), Vector2f(3, 4), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(event.mousePosition.x, 17);
    EXPECT_FLOAT_EQ(event.mousePosition.y, 16);
    EXPECT_FLOAT_EQ(event.delta.x, 0);
    EXPECT_FLOAT_EQ(event.delta.y, 5);
}

TEST(GUIClipStateTest, RightAndBottomEdgesAreOutside)
{
    const Vector2f points[] = {{60, 30}, {30, 60}, {10, 10}, {59.9f, 59.9f}};
    const bool inside[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i)
    {
        GUIClipState clip;
        GUIEvent event;
        event.type = GUIEvent::MouseDown;
        event.mousePosition = points[i];
        clip.BeginOnGUI(event);
        clip.Push(event, Rectf(10, 10, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
        EXPECT_EQ(clip.IsMouseInsideVisibleRect(), inside[i]) << i;
    }
}

TEST(GUIClipStateTest, UnbalancedUseIsLoggedAndIgnored)
{
    GUIClipState clip;
    GUIEvent event;
    event.type = GUIEvent::Repaint;
    {
        LogCapture log;
        clip.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
        EXPECT_EQ(clip.GetCount(), 0u);
    }
    event.type = GUIEvent::MouseMove;
    clip.BeginOnGUI(event);
    {
        LogCapture log;
        clip.Pop(event);
        EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
        EXPECT_EQ(clip.GetCount(), 1u);
    }
    {
        LogCapture log;
        clip.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        clip.EndOnGUI(event);
        EXPECT_TRUE(log.Contains(
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"));
    }
    {
        LogCapture log;
        clip.Clear();
        clip.EndOnGUI(event);
        EXPECT_TRUE(log.Contains(
            "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)"));
    }
    {
        // Ignore and Used events skip the check.
        LogCapture log;
        event.type = GUIEvent::Used;
        clip.EndOnGUI(event);
        EXPECT_TRUE(log.messages.empty());
    }
}

TEST(GUIClipMaskMatrixTest, MapsTheVisibleRectangleOntoTheMasksInnerTexels)
{
    float m[16];
    ASSERT_TRUE(CalculateGUIClipTextureMatrix(Rectf(10, 20, 100, 50), m));
    // Column-major: u = m[0] * x + m[12], v = m[5] * y + m[13].
    EXPECT_FLOAT_EQ(m[0] * 10 + m[12], 0.0625f);
    EXPECT_FLOAT_EQ(m[0] * 110 + m[12], 0.9375f);
    EXPECT_FLOAT_EQ(m[5] * 20 + m[13], 0.0625f);
    EXPECT_FLOAT_EQ(m[5] * 70 + m[13], 0.9375f);
}

TEST(GUIClipMaskMatrixTest, AClipWithoutAreaGetsAFiniteMatrixOnTheClearBorder)
{
    const Rectf rects[] = {Rectf(0, 0, 0, 10), Rectf(0, 0, 10, -5), Rectf(5, 5, 0, 0)};
    for (const Rectf& r : rects)
    {
        float m[16];
        EXPECT_FALSE(CalculateGUIClipTextureMatrix(r, m));
        for (float v : m)
            EXPECT_TRUE(std::isfinite(v));
        // Any position maps to texel (0, 0), which is clear.
        EXPECT_EQ(m[0], 0.0f);
        EXPECT_EQ(m[12], 0.0f);
        EXPECT_EQ(m[5], 0.0f);
        EXPECT_EQ(m[13], 0.0f);
    }
}
} // namespace
