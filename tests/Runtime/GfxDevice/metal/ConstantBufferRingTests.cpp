#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/metal/ConstantBufferRing.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class ConstantRing : public ::testing::Test
{
protected:
    ConstantRing() : device(std::make_shared<MTLDevice>("Ring GPU"))
    {
        ring.Init(device.get(), &frames);
        ring.Reset();
    }

    // One program change: blocks of the given sizes for the vertex and fragment kinds.
    void Layout(uint32_t vertexBytes, uint32_t fragmentBytes)
    {
        ring.BeginLayout();
        ring.ReserveBlock(1, vertexBytes);
        ring.ReserveBlock(2, fragmentBytes);
        ring.EndLayout();
    }

    void Fill(int kind, uint8_t value, size_t bytes) { std::memset(ring.BlockPointer(kind), value, bytes); }

    LogCapture log;
    std::shared_ptr<MTLDevice> device;
    MetalFrameCounters frames;
    ConstantBufferRing ring;
};

TEST_F(ConstantRing, ADrawsValuesStayWhileTheNextDrawWrites)
{
    Layout(100, 28);
    EXPECT_EQ(ring.GetLayoutSize(), 128u);
    EXPECT_EQ(ring.GetBlockOffset(2), 100u);
    EXPECT_EQ(ring.BlockCapacity(1), 128u);
    EXPECT_EQ(ring.BlockCapacity(2), 28u);
    Fill(1, 0xAA, 100);
    const uint8_t* firstDraw = ring.BlockPointer(1);
    ring.Commit();
    // The next draw starts from a copy of the values and writes past the first draw's bytes.
    EXPECT_EQ(ring.GetCurrentOffset(), 128u);
    EXPECT_EQ(ring.BlockPointer(1)[99], 0xAA);
    Fill(1, 0xBB, 100);
    EXPECT_EQ(firstDraw[0], 0xAA);
    EXPECT_EQ(firstDraw[99], 0xAA);
    // A commit of an empty layout changes nothing.
    ring.BeginLayout();
    ring.EndLayout();
    const uint32_t offset = ring.GetCurrentOffset();
    ring.Commit();
    EXPECT_EQ(ring.GetCurrentOffset(), offset);
}

TEST_F(ConstantRing, ALayoutThatDoesNotFitMovesToTheNextBufferAtOffsetZero)
{
    const std::shared_ptr<MTLBuffer> first = ring.GetCurrentBuffer();
    Layout(ConstantBufferRing::kBufferSize - 64, 0);
    EXPECT_EQ(ring.GetCurrentBuffer(), first);
    Layout(128, 0); // past the end of the buffer
    EXPECT_NE(ring.GetCurrentBuffer(), first);
    EXPECT_EQ(ring.GetCurrentOffset(), 0u);

    // A commit with no room for the copy carries the values to the start of the next buffer. The
    // layout starts at 128, past the previous one.
    Layout(ConstantBufferRing::kBufferSize / 2 - 64, 64);
    EXPECT_EQ(ring.GetCurrentOffset(), 128u);
    Fill(2, 0x5C, 64);
    const std::shared_ptr<MTLBuffer> before = ring.GetCurrentBuffer();
    ring.Commit();
    EXPECT_NE(ring.GetCurrentBuffer(), before);
    EXPECT_EQ(ring.GetCurrentOffset(), 0u);
    EXPECT_EQ(ring.BlockPointer(2)[63], 0x5C);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(ConstantRing, ABufferTheGpuMayStillReadIsReplacedAndAFinishedOneReused)
{
    std::shared_ptr<MTLBuffer> taken[ConstantBufferRing::kBufferCount];
    for (int i = 0; i < ConstantBufferRing::kBufferCount; ++i)
    {
        frames.currentFrame = uint32_t(i + 1);
        ring.Reset();
        taken[i] = ring.GetCurrentBuffer();
    }
    // Frames 1 to 4 are all in flight: the slot of frame 1 gets a fresh buffer.
    frames.currentFrame = 5;
    ring.Reset();
    EXPECT_NE(ring.GetCurrentBuffer(), taken[0]);
    EXPECT_EQ(ring.GetCurrentBuffer()->label(), "ConstBuffer_5");
    // Frame 2 finished: its buffer comes back.
    frames.lastCompletedFrame = 2;
    frames.currentFrame = 6;
    ring.Reset();
    EXPECT_EQ(ring.GetCurrentBuffer(), taken[1]);
    // Frame 3 has not.
    frames.currentFrame = 7;
    ring.Reset();
    EXPECT_NE(ring.GetCurrentBuffer(), taken[2]);
}

TEST_F(ConstantRing, ALayoutLargerThanABufferIsRefusedAndNothingIsWritten)
{
    Layout(ConstantBufferRing::kBufferSize, 64);
    EXPECT_FALSE(ring.HasValidLayout());
    EXPECT_EQ(ring.BlockPointer(1), nullptr);
    EXPECT_EQ(ring.BlockCapacity(2), 0u);
    EXPECT_TRUE(log.Contains("Metal: shader constants of 524352 bytes do not fit a constant buffer of 524288 bytes; "
                             "the draws that use them are skipped"));
    const uint32_t offset = ring.GetCurrentOffset();
    ring.Commit();
    EXPECT_EQ(ring.GetCurrentOffset(), offset);
    // The next program change that fits is placed again.
    Layout(64, 64);
    EXPECT_TRUE(ring.HasValidLayout());
    EXPECT_NE(ring.BlockPointer(2), nullptr);
}
} // namespace
