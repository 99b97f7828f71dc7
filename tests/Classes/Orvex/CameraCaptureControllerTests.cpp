#include <gtest/gtest.h>
#include "Classes/Orvex/CameraCaptureController.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/CaptureDevice.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace
{
CaptureFrameRateRange Range(double minRate, double maxRate)
{
    CaptureFrameRateRange range;
    range.minFrameRate = minRate;
    range.maxFrameRate = maxRate;
    range.minFrameDuration = MakeMediaTime(1, int32_t(maxRate));
    range.maxFrameDuration = MakeMediaTime(1, int32_t(minRate));
    return range;
}

struct Frames
{
    std::vector<std::pair<uintptr_t, void*>> received;
};
Frames* gFrames = nullptr;

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddCaptureDevice(&m_Device);
        gFrames = &m_Frames;
        SetCameraFrameReceiver([](uintptr_t texture, void* userData) { gFrames->received.push_back({texture, userData}); });
        m_Permission = GetCameraPermission();
    }
    void TearDown() override
    {
        DrainMainQueue();
        SetCameraFrameReceiver(nullptr);
        gFrames = nullptr;
        RemoveCaptureDevice(&m_Device);
        SetCameraPermission(m_Permission);
    }
    CaptureDevice m_Device{"Back Camera"};
    Frames m_Frames;
    int m_Permission = 1;
};

TEST(CameraCapture, ThisHostHasNoCamera)
{
    EXPECT_TRUE(GetCaptureDevices().empty());
}

TEST_F(CameraTest, PicksTheNearestPresetTheSessionTakes)
{
    struct Row
    {
        int width;
        std::vector<int> accepted;
        int preset;
    };
    const Row rows[] = {
        {1000, {0, 1, 2, 3}, kCapturePreset1280x720},
        {960, {0, 1, 2, 3}, kCapturePreset640x480},
        {4000, {0, 1, 2, 3}, kCapturePreset1920x1080},
        {0, {0, 1, 2, 3}, kCapturePreset352x288},
        {1000, {0, 1}, kCapturePreset640x480},
        {1000, {}, kCapturePresetHigh},
    };
    for (const Row& row : rows)
    {
        m_Device.acceptedPresets = row.accepted;
        CameraCaptureController controller;
        std::string console = CaptureLog([&] { ASSERT_TRUE(controller.InitCapture(&m_Device, row.width, 0, 30.0f)); });
        EXPECT_EQ(row.preset, controller.GetCaptureSession()->GetPreset()) << row.width;
        EXPECT_EQ(row.accepted.empty(), console.find("Cannot pick capture preset") != std::string::npos) << console;
    }
}

TEST_F(CameraTest, PicksTheClosestFrameRateRange)
{
    m_Device.frameRateRanges = {Range(2, 30), Range(2, 60)};
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(&m_Device, 640, 480, 60.0f));
    EXPECT_EQ(&m_Device.frameRateRanges[1], controller.PickFrameRateRange(60.0f));
    EXPECT_EQ(60, m_Device.activeMinFrameDuration.timescale);
    EXPECT_EQ(&m_Device.frameRateRanges[0], controller.PickFrameRateRange(24.0f));
    EXPECT_EQ(&m_Device.frameRateRanges[1], controller.PickFrameRateRange(120.0f));
    EXPECT_EQ(&m_Device.frameRateRanges[0], controller.PickFrameRateRange(1.0f));
    EXPECT_FALSE(m_Device.IsLocked());
}

TEST_F(CameraTest, WithoutARangeTheOutputLimitsTheRate)
{
    CameraCaptureController controller;
    std::string console = CaptureLog([&] { ASSERT_TRUE(controller.InitCapture(&m_Device, 640, 480, 29.97f)); });
    EXPECT_NE(std::string::npos, console.find("Cannot pick frame rate range")) << console;
    EXPECT_EQ(1, controller.GetCaptureSession()->outputMinFrameDuration.value);
    EXPECT_EQ(29, controller.GetCaptureSession()->outputMinFrameDuration.timescale);
    EXPECT_TRUE(controller.GetCaptureSession()->alwaysDiscardsLateFrames);
    EXPECT_EQ(1111970369u, controller.GetCaptureSession()->outputPixelFormat);

    // A device that cannot be locked keeps its own rate.
    m_Device.lockable = false;
    m_Device.frameRateRanges = {Range(2, 30)};
    CameraCaptureController unlocked;
    ASSERT_TRUE(unlocked.InitCapture(&m_Device, 640, 480, 30.0f));
    EXPECT_EQ(0, m_Device.activeMinFrameDuration.timescale);
    EXPECT_EQ(0, unlocked.GetCaptureSession()->outputMinFrameDuration.timescale);
}

TEST_F(CameraTest, DeniedPermissionSetsNothingUp)
{
    SetCameraPermission(2);
    CameraCaptureController controller;
    EXPECT_FALSE(controller.InitCapture(&m_Device, 640, 480, 30.0f));
    EXPECT_EQ(nullptr, controller.GetCaptureSession());
    SetCameraPermission(0);
    EXPECT_TRUE(controller.InitCapture(&m_Device, 640, 480, 30.0f));
    EXPECT_FALSE(controller.InitCapture(nullptr, 640, 480, 30.0f));
}

TEST_F(CameraTest, FramesFlowWhileRunningAndResumeAfterAPause)
{
    int sink = 0;
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(&m_Device, 640, 480, 30.0f));
    controller.SetUserData(&sink);
    CaptureSampleBuffer frame;
    frame.width = 4;
    frame.height = 2;
    frame.pixels.assign(4 * 2 * 4, 0x80);

    m_Device.SupplyFrame(frame);
    DrainMainQueue();
    EXPECT_TRUE(m_Frames.received.empty());
    controller.Start();
    m_Device.SupplyFrame(frame);
    DrainMainQueue();
    ASSERT_EQ(1u, m_Frames.received.size());
    // No texture cache on this host: the frame arrives without a texture.
    EXPECT_EQ(0u, m_Frames.received[0].first);
    EXPECT_EQ(&sink, m_Frames.received[0].second);
    EXPECT_EQ(4u, controller.GetWidth());
    EXPECT_EQ(2u, controller.GetHeight());

    controller.Pause();
    m_Device.SupplyFrame(frame);
    DrainMainQueue();
    EXPECT_EQ(1u, m_Frames.received.size());
    controller.Start();
    m_Device.SupplyFrame(frame);
    DrainMainQueue();
    EXPECT_EQ(2u, m_Frames.received.size());

    // A frame on its way when the capture stops is dropped.
    m_Device.SupplyFrame(frame);
    controller.Stop();
    DrainMainQueue();
    EXPECT_EQ(2u, m_Frames.received.size());
    EXPECT_EQ(nullptr, controller.GetCaptureDevice());
}
} // namespace
