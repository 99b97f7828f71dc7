// The OpenGL ES device's platform hooks: initialisation answers whether the shell made a
// context, the surface context is read again when it was missing, and the device never
// takes its reset path.
#include <gtest/gtest.h>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/iOS/ContextGLES.h"
#include "tests/Classes/ShellDisplayFixture.h"

TEST(ContextGLES, WithoutAShellContextInitialisationDoesItsStepsAndAnswersFalse)
{
    ResetContextGLES();
    EXPECT_FALSE(InitializeContextGLES());
    EXPECT_EQ(nullptr, GetShellContext());
    bool reset = true;
    EXPECT_TRUE(HandleInvalidContextState(&reset));
    EXPECT_FALSE(reset);
    EXPECT_TRUE(IsContextStateValid());
    ResetContextGLES();
    DisplayManager::Destroy();
}

typedef ShellDisplayFixture ContextGLESDisplayTest;

TEST_F(ContextGLESDisplayTest, InitialisationMakesTheMainDisplaysContextCurrentAndAcquireTakesItAgain)
{
    // The main display has no surface yet: initialisation makes its record and context.
    ResetContextGLES();
    EXPECT_TRUE(InitializeContextGLES());
    EXPECT_EQ(ShellEAGLContext(), GetShellContext());
    ASSERT_NE(nullptr, ShellMainDisplayContextForEngine());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());
    ReleaseContext();
    EXPECT_EQ(nullptr, CurrentContextForEngine());
    EXPECT_TRUE(AcquireContext());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());
    EXPECT_NE(0u, GetBackBufferBlit().readFramebuffer);
    ReleaseBackBufferBlit();
}

// Initialisation gives the camera manager the window of the back buffer it chose.
TEST_F(ContextGLESDisplayTest, InitialisationSetsTheCamerasWindowToTheChosenBackBuffer)
{
    const bool ownsManager = GetCameraManagerPtr() == nullptr;
    if (ownsManager)
        CreateCameraManager();
    const Rectf saved = GetCameraManager().GetWindowRect();
    GetCameraManager().SetWindowRect(Rectf(5.0f, 5.0f, 1.0f, 1.0f));
    ResetContextGLES();
    EXPECT_TRUE(InitializeContextGLES());
    const Rectf window = GetCameraManager().GetWindowRect();
    EXPECT_EQ(0.0f, window.x);
    EXPECT_EQ(0.0f, window.y);
    // The screen's size: no target resolution is set.
    EXPECT_EQ(64.0f, window.width);
    EXPECT_EQ(48.0f, window.height);
    GetCameraManager().SetWindowRect(saved);
    if (ownsManager)
        DestroyCameraManager();
    ReleaseBackBufferBlit();
}

// The present callback's record carries the loop's timing and the device's counters.
TEST(ContextGLES, TheFrameRecordCarriesTheLoopsTimingAndTheDevicesCounters)
{
    FrameTimingStats timing = {};
    timing.fixedBehaviourTime = 11;
    timing.renderTime = 17;
    timing.fixedStepCount = 3;
    EXPECT_EQ(0, MakeOrvexFrameStats(timing, nullptr).deviceCount32);

    GfxDeviceStats device;
    DrawBuffersRange range;
    range.indexCount = 6;
    range.vertexCount = 4;
    device.AddDrawBuffers(&range, 1, true);
    device.AddDynamicBatch(10, 20, 2);
    device.AddStaticBatch(30, 40, 5);
    device.AddSkinnedMesh(100);
    device.IncrementPassCount();
    const OrvexFrameStats stats = MakeOrvexFrameStats(timing, &device);
    EXPECT_EQ(11u, stats.timing[0]);
    EXPECT_EQ(17u, stats.timing[6]);
    EXPECT_EQ(3, stats.fixedStepCount);
    EXPECT_EQ(1, stats.deviceCount32);
    EXPECT_EQ(4u, stats.deviceCount64a);
    EXPECT_EQ(1, stats.deviceCounts32a[0]);
    EXPECT_EQ(2, stats.deviceCounts32a[1]);
    EXPECT_EQ(1, stats.deviceCounts32a[2]);
    EXPECT_EQ(uint64_t(device.GetScreenBytes()), stats.deviceCount64b);
    const int32_t batches[8] = {1, 2, 20, 1, 5, 40, 1, 100};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(batches[i], stats.deviceCounts32b[i]) << i;
}

// A main display whose surface context comes after initialisation: the first acquire reads
// it and makes it current.
TEST_F(ContextGLESDisplayTest, AContextMadeAfterInitialisationIsReadByTheFirstAcquire)
{
    DisplayManager::Destroy();
    ResetContextGLES();
    EXPECT_TRUE(InitializeContextGLES());
    EXPECT_EQ(nullptr, CurrentContextForEngine());

    DisplayManager::Initialize();
    m_Main = DisplayManager::Instance().GetMainDisplay();
    ASSERT_NE(nullptr, m_Main);
    m_Main->CreateWithWindowAndView(m_Window.get(), m_View.get());
    m_Main->InitRendering();
    ASSERT_NE(nullptr, ShellMainDisplayContextForEngine());
    EXPECT_TRUE(AcquireContext());
    EXPECT_EQ(ShellMainDisplayContextForEngine(), CurrentContextForEngine());
    ReleaseContext();
}
