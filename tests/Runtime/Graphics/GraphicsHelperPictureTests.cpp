// Clears on the real OpenGL ES device (llvmpipe) with the built-in clear shader the data builder
// wrote: a viewport over part of the target is cleared by a quad of the pass the flags select,
// the rest of the target left as it was.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSize = 64;

class GraphicsHelperPictureTest : public GLESDeviceTest
{
protected:
    int BackBufferSize() const override { return kSize; }
    static void SetUpTestSuite() { Object::InitializeAllClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        std::string error;
        ASSERT_TRUE(m_Resources.Load("helper_pictures", error)) << error;
        m_SavedClearWithViewport = GetGraphicsCaps().hasClearWithViewport;
        // A device whose clear ignores the viewport, as the quad path is there for.
        GetGraphicsCaps().hasClearWithViewport = false;
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        device->SetViewport(RectInt(0, 0, kSize, kSize));
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    }
    void TearDown() override
    {
        GetGraphicsCaps().hasClearWithViewport = m_SavedClearWithViewport;
        m_Resources.Unload();
        GLESDeviceTest::TearDown();
    }
    std::vector<int> Pixel(int x, int y)
    {
        const std::vector<uint8_t> pixels = ReadPixels(kSize, kSize);
        if (pixels.size() != size_t(kSize * kSize * 4))
            return {};
        const uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
        return {p[0], p[1], p[2]};
    }

private:
    BuiltinResourcesTestScope m_Resources;
    bool m_SavedClearWithViewport = true;
};

TEST_F(GraphicsHelperPictureTest, AHalfViewportIsClearedByTheQuadOfTheFlagsPass)
{
    LogCapture log;
    ASSERT_NE(Shader::GetClearShader(), nullptr) << log.console;
    device->SetViewport(RectInt(0, 0, kSize / 2, kSize));
    GraphicsHelper::Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0, nullptr);
    EXPECT_EQ(Pixel(16, 32), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(Pixel(48, 32), (std::vector<int>{0, 0, 0}));
    // The depth-only pass writes no colour.
    GraphicsHelper::Clear(kGfxClearDepth, ColorRGBAf(0, 1, 0, 1), 1.0f, 0, nullptr);
    EXPECT_EQ(Pixel(16, 32), (std::vector<int>{255, 0, 0}));
    // The whole target goes to the device's own clear.
    device->SetViewport(RectInt(0, 0, kSize, kSize));
    GraphicsHelper::Clear(kGfxClearColor, ColorRGBAf(0, 0, 1, 1), 1.0f, 0, nullptr);
    EXPECT_EQ(Pixel(16, 32), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(Pixel(48, 32), (std::vector<int>{0, 0, 255}));
    EXPECT_FALSE(log.Contains("rror")) << log.console;
}
} // namespace
