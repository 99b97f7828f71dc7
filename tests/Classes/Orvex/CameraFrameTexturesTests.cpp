// Video and camera frames as textures of the main display, and the engine's camera-frame
// receiver that the application delegate installs.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Classes/Orvex/CMVideoSampling.h"
#include "Classes/Orvex/CameraCaptureController.h"
#include "Classes/Orvex/CameraCaptureControllerFrameSink.h"
#include "Platform/Host/Application.h"
#include "Platform/Host/CaptureDevice.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/iOS/ShellGLHooks.h"
#include "tests/Classes/ShellDisplayFixture.h"

namespace
{
// Two BGRA texels.
CaptureSampleBuffer TwoTexelFrame()
{
    CaptureSampleBuffer frame;
    frame.width = 2;
    frame.height = 1;
    frame.pixels = {10, 20, 30, 255, 200, 150, 100, 255};
    return frame;
}

// The texture's texels, RGBA, read through a framebuffer of the main display's context.
std::vector<uint8_t> ReadTexture(uintptr_t texture, int width, int height)
{
    const GLESFunctions& gl = GLES();
    GLuint framebuffer = 0;
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), 0);
    std::vector<uint8_t> texels(size_t(width) * height * 4);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.DeleteFramebuffers(1, &framebuffer);
    return texels;
}

class CameraFrameTexturesTest : public ShellDisplayFixture
{
protected:
    void SetUp() override
    {
        ShellDisplayFixture::SetUp();
        // The surface the graphics start-up builds.
        m_Main->RecreateSurface({0, -1, -1, 0, 0, 0});
        m_Caps = GetGraphicsCaps();
        m_Active = ActiveGraphicsDeviceUnchecked();
        m_Permission = GetCameraPermission();
        SetCameraPermission(1);
        AddCaptureDevice(&m_Camera);
    }
    void TearDown() override
    {
        DrainMainQueue();
        RemoveCaptureDevice(&m_Camera);
        SetCameraPermission(m_Permission);
        SetCameraFrameReceiver(nullptr);
        if (m_Device != nullptr)
        {
            SetActiveGraphicsDevice(m_Active);
            ORVEX_DELETE(m_Device, kMemGfxDevice);
            RemoveShellGLHooks();
        }
        GetGraphicsCaps() = m_Caps;
        ShellDisplayFixture::TearDown();
    }

    CaptureDevice m_Camera{"Back Camera"};
    GfxDeviceGLES* m_Device = nullptr;

private:
    GraphicsCaps m_Caps;
    GfxDevice* m_Active = nullptr;
    int m_Permission = 1;
};
} // namespace

TEST_F(CameraFrameTexturesTest, TheRenderingSetUpGivesFramesTexturesOfTheirPixels)
{
    CMVideoSampling sampling;
    CMVideoSamplingInitialize(&sampling);
    uint32_t width = 0, height = 0;
    const uintptr_t texture = CMVideoSamplingSampleBuffer(&sampling, TwoTexelFrame(), &width, &height);
    ASSERT_NE(0u, texture);
    EXPECT_EQ(texture, CMVideoSamplingLastSampledTexture(&sampling));
    MakeContextCurrent(m_Main->GetSurfaceGLES()->context);
    const std::vector<uint8_t> texels = ReadTexture(texture, 2, 1);
    EXPECT_EQ((std::vector<uint8_t>{30, 20, 10, 255, 100, 150, 200, 255}), texels);

    // A frame too short for its size gives none.
    CaptureSampleBuffer cut = TwoTexelFrame();
    cut.pixels.resize(5);
    EXPECT_EQ(0u, CMVideoSamplingSampleBuffer(&sampling, cut, &width, &height));
    CMVideoSamplingUninitialize(&sampling);
    EXPECT_EQ(0u, CMVideoSamplingLastSampledTexture(&sampling));
}

TEST_F(CameraFrameTexturesTest, ACapturedFrameFillsTheSinkAndReachesTheDevice)
{
    InstallShellGLHooks();
    m_Device = CreateGfxDeviceGLES(5);
    ASSERT_NE(nullptr, m_Device);
    SetActiveGraphicsDevice(m_Device);
    SetCameraFrameReceiver(&OnCameraFrameCaptured);

    CameraFrameSink sink;
    sink.textureID = 4242;
    CameraCaptureController controller;
    ASSERT_TRUE(controller.InitCapture(&m_Camera, 640, 480, 30.0f));
    controller.SetUserData(&sink);
    controller.Start();
    m_Camera.SupplyFrame(TwoTexelFrame());
    DrainMainQueue();
    ASSERT_NE(0u, sink.texture);
    EXPECT_EQ(1, sink.updated);
    EXPECT_EQ(sink.texture, uintptr_t(m_Device->GetNativeTexturePointer(4242)));
    controller.Stop();

    // A record the engine did not give is not written through.
    OnCameraFrameCaptured(7, nullptr);
}

TEST(CameraFrameReceiverTest, TheApplicationDelegateInstallsTheReceiverWhileItLives)
{
    CaptureDevice camera("Front Camera");
    AddCaptureDevice(&camera);
    const int permission = GetCameraPermission();
    SetCameraPermission(1);
    CameraFrameSink sink;
    {
        OrvexAppController delegate;
        CameraCaptureController controller;
        ASSERT_TRUE(controller.InitCapture(&camera, 640, 480, 30.0f));
        controller.SetUserData(&sink);
        controller.Start();
        camera.SupplyFrame(TwoTexelFrame());
        DrainMainQueue();
        EXPECT_EQ(1, sink.updated);
        controller.Stop();
    }
    sink.updated = 0;
    CameraCaptureController after;
    ASSERT_TRUE(after.InitCapture(&camera, 640, 480, 30.0f));
    after.SetUserData(&sink);
    after.Start();
    camera.SupplyFrame(TwoTexelFrame());
    DrainMainQueue();
    EXPECT_EQ(0, sink.updated) << "without the delegate frames go nowhere";
    after.Stop();
    RemoveCaptureDevice(&camera);
    SetCameraPermission(permission);
}
