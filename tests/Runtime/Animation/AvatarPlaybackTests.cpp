// The record buffer alone: frames are timed by the steps between them, a ring keeps the
// latest ones, and a time finds the frame that was showing then.
#include <gtest/gtest.h>
#include <array>
#include <vector>
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "tests/TestSupport/LogCapture.h"

using strovan::animation::AvatarMemory;

namespace
{
// Each recorded frame is told apart by its pivot weight (frame n holds n).
void Record(AvatarPlayback& playback, int frames, float step)
{
    AvatarMemory memory;
    for (int n = 1; n <= frames; ++n)
    {
        memory.m_PivotWeight = static_cast<float>(n);
        ASSERT_TRUE(playback.RecordFrame(memory, step));
    }
}

void Fill(AvatarPlayback& playback, int32_t capacity, int frames, float step)
{
    ASSERT_TRUE(playback.SetFrameCapacity(capacity));
    Record(playback, frames, step);
}

// Frame count, start, stop and current index.
std::array<int32_t, 4> Layout(const AvatarPlayback& playback)
{
    return {int32_t(playback.GetFrameCount()), playback.GetStartIndex(), playback.GetStopIndex(),
            playback.GetCurrentIndex()};
}
using Indices = std::array<int32_t, 4>;

float PivotAt(AvatarPlayback& playback, float time, float* frameTime = nullptr)
{
    float at = -2.0f;
    uint32_t size = 0;
    const AvatarMemory* frame = playback.FindFrame(time, at, size);
    if (frameTime != nullptr)
        *frameTime = at;
    return frame != nullptr ? frame->m_PivotWeight : -1.0f;
}
} // namespace

TEST(AvatarPlayback, StartsEmptyWithoutABufferAndRefusesToRecord)
{
    AvatarPlayback playback(kMemAnimation);
    EXPECT_EQ(playback.GetFrameCapacity(), AvatarPlayback::kNoBuffer);
    EXPECT_EQ(Layout(playback), (Indices{0, -1, -1, -1}));
    EXPECT_EQ(playback.GetCurrentTime(), -1.0f);
    EXPECT_EQ(playback.GetStopTime(), -1.0f);

    LogCapture capture;
    AvatarMemory memory;
    EXPECT_FALSE(playback.RecordFrame(memory, 0.1f));
    EXPECT_EQ(capture.messages, std::vector<std::string>{"Could not record Animator. Frame allocation has failed."});
    EXPECT_TRUE(playback.IsEmpty());
    EXPECT_EQ(PivotAt(playback, 0.0f), -1.0f);
    EXPECT_EQ(playback.GetCurrentIndex(), -1);
}

TEST(AvatarPlayback, UnboundedBufferAppendsFramesTimedByTheirSteps)
{
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, AvatarPlayback::kUnbounded, 4, 0.5f);
    EXPECT_EQ(Layout(playback), (Indices{4, 0, 3, 3}));
    EXPECT_FLOAT_EQ(playback.GetCurrentTime(), 1.5f);
    EXPECT_FLOAT_EQ(playback.GetStopTime(), 1.5f);

    // Each frame holds its own copy: the first still reads as it was recorded.
    float time = 0.0f;
    EXPECT_EQ(PivotAt(playback, 0.0f, &time), 1.0f);
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(playback.GetCurrentIndex(), 0);
    EXPECT_FLOAT_EQ(playback.GetCurrentTime(), 0.0f);
    EXPECT_FLOAT_EQ(playback.GetStopTime(), 1.5f);
}

TEST(AvatarPlayback, FindFrameChoosesTheLastFrameNotLaterThanTheTime)
{
    // Frames at 0, 0.5, 1.0, 1.5 hold 1..4.
    struct Row
    {
        float time;
        float pivot;
        float frameTime;
    };
    const Row rows[] = {
        {-1.0f, 1.0f, 0.0f}, // before the first frame: the first one
        {0.0f, 1.0f, 0.0f},  {0.49f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f}, // an equal time picks that frame
        {1.2f, 3.0f, 1.0f},  {1.5f, 4.0f, 1.5f},  {9.0f, 4.0f, 1.5f}, // past the end: the stop frame
    };
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, AvatarPlayback::kUnbounded, 4, 0.5f);
    for (const Row& row : rows)
    {
        float frameTime = -2.0f;
        EXPECT_EQ(PivotAt(playback, row.time, &frameTime), row.pivot) << "at " << row.time;
        EXPECT_FLOAT_EQ(frameTime, row.frameTime) << "at " << row.time;
        EXPECT_FLOAT_EQ(playback.GetCurrentTime(), row.frameTime) << "at " << row.time;
    }
}

TEST(AvatarPlayback, RingOfThreeKeepsTheLatestFrames)
{
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, 3, 5, 0.25f);
    // Frames 3, 4, 5 sit in slots 2, 0, 1.
    EXPECT_EQ(Layout(playback), (Indices{3, 2, 1, 1}));
    EXPECT_FLOAT_EQ(playback.GetStopTime(), 1.0f);

    float time = 0.0f;
    EXPECT_EQ(PivotAt(playback, 0.1f, &time), 3.0f); // before frame 3: frame 3
    EXPECT_FLOAT_EQ(time, 0.5f);
    EXPECT_EQ(playback.GetCurrentIndex(), 2);
    EXPECT_EQ(PivotAt(playback, 0.75f), 4.0f); // the walk wraps round the ring
    EXPECT_EQ(playback.GetCurrentIndex(), 0);
    EXPECT_EQ(PivotAt(playback, 0.9f), 4.0f);
    EXPECT_EQ(PivotAt(playback, 5.0f), 5.0f);
    EXPECT_EQ(playback.GetCurrentIndex(), 1);
}

TEST(AvatarPlayback, RecordingAfterPlaybackTimesFromTheFramePlayed)
{
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, AvatarPlayback::kUnbounded, 3, 1.0f);
    EXPECT_EQ(PivotAt(playback, 0.0f), 1.0f);
    AvatarMemory memory;
    memory.m_PivotWeight = 7.0f;
    ASSERT_TRUE(playback.RecordFrame(memory, 0.5f));
    // The frames after the one played give way to the new one.
    EXPECT_EQ(Layout(playback), (Indices{2, 0, 1, 1}));
    EXPECT_FLOAT_EQ(playback.GetCurrentTime(), 0.5f);
    EXPECT_FLOAT_EQ(playback.GetStopTime(), 0.5f);
    float time = 0.0f;
    EXPECT_EQ(PivotAt(playback, 9.0f, &time), 7.0f);
    EXPECT_FLOAT_EQ(time, 0.5f);

    // In a ring the frame after the one played is overwritten and the walk ends there.
    AvatarPlayback ring(kMemAnimation);
    Fill(ring, 3, 5, 1.0f); // frames 3, 4, 5 at 2, 3, 4
    EXPECT_EQ(PivotAt(ring, 2.0f), 3.0f);
    ASSERT_TRUE(ring.RecordFrame(memory, 0.5f));
    EXPECT_EQ(Layout(ring), (Indices{3, 2, 0, 0}));
    EXPECT_EQ(PivotAt(ring, 9.0f, &time), 7.0f);
    EXPECT_FLOAT_EQ(time, 2.5f);
}

TEST(AvatarPlayback, RingOfOneHoldsOnlyTheLastFrame)
{
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, 1, 3, 0.5f);
    EXPECT_EQ(Layout(playback), (Indices{1, 0, 0, 0}));
    float time = 0.0f;
    EXPECT_EQ(PivotAt(playback, 0.0f, &time), 3.0f);
    EXPECT_FLOAT_EQ(time, 1.0f);
}

TEST(AvatarPlayback, NewCapacityDropsEveryFrame)
{
    AvatarPlayback playback(kMemAnimation);
    Fill(playback, 2, 3, 0.5f);
    EXPECT_FALSE(playback.SetFrameCapacity(-2));
    EXPECT_EQ(playback.GetFrameCapacity(), 2);
    EXPECT_EQ(playback.GetFrameCount(), 2u);

    ASSERT_TRUE(playback.SetFrameCapacity(AvatarPlayback::kUnbounded));
    EXPECT_EQ(Layout(playback), (Indices{0, -1, -1, -1}));
    EXPECT_EQ(playback.GetCurrentTime(), -1.0f);
    Record(playback, 1, 0.5f);
    EXPECT_EQ(playback.GetCurrentTime(), 0.0f); // the first frame again
    ASSERT_TRUE(playback.SetFrameCapacity(AvatarPlayback::kNoBuffer));
    LogCapture capture;
    EXPECT_FALSE(playback.RecordFrame(AvatarMemory(), 0.5f));
    EXPECT_TRUE(capture.Contains("Could not record Animator. Frame allocation has failed."));
}
