// The GI debug view's texture overlay on the real OpenGL ES device (llvmpipe), drawn with the
// data builder's own debug shaders found by name through the script mapper.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/GI/Enlighten/GIDebugDrawing.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/ScriptMapperScope.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"

namespace
{
constexpr int kSide = 64;

std::string ReadShaderSource(const char* fileName)
{
    std::ifstream stream(GetBuiltinShaderSourceFolder() + "/" + fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

class GIDebugOverlayPicture : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        SetUpRenderTextureClasses();
        CameraTestObjects::SetUpSuite();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Objects.Begin();
        m_Objects.SetWindow(0, 0, kSide, kSide);
        m_Mapper.Begin();
        const struct
        {
            const char* file;
            const char* name;
        } shaders[] = {{"GIDebug-TextureUV.shader", "Hidden/GIDebug/TextureUV"}, {"Unlit-Color.shader", "Unlit/Color"}};
        for (const auto& entry : shaders)
        {
            const std::string text = ReadShaderSource(entry.file);
            ASSERT_FALSE(text.empty()) << entry.file;
            Shader* shader = MakeRegisteredShader(text);
            ASSERT_NE(shader, nullptr) << entry.file;
            ASSERT_TRUE(shader->IsSupported()) << entry.file;
            m_Shaders.push_back(shader);
            m_Mapper->AddShader(shader, entry.name);
        }
        m_Texture = CreateTexture2DObject(AfterLoadMode::Default, kMemTexture);
        ASSERT_TRUE(m_Texture->InitTexture(4, 2, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> red(8, ColorRGBA32(255, 0, 0, 255));
        m_Texture->SetPixels32(0, red.data(), int(red.size()));
        m_Texture->Apply(false, false);
        CreateTempRenderTexturePool();
        m_Target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
        ASSERT_NE(m_Target, nullptr);
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        CleanupGIDebugMaterials();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        {
            if (m_Target)
                pool->ReleaseTempBuffer(m_Target);
            pool->Clear();
        }
        DestroyTempRenderTexturePool();
        if (m_Texture)
            DestroySingleObject(m_Texture);
        m_Mapper.End();
        for (Shader* shader : m_Shaders)
            DestroySingleObject(shader);
        m_Objects.End();
        GLESDeviceTest::TearDown();
    }
    std::vector<uint8_t> Draw(float scale)
    {
        std::vector<uint8_t> pixels;
        if (!RenderTexture::SetActive(m_Target))
            return pixels;
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        DrawGITextureOverlay(m_Texture, 7, nullptr, scale);
        pixels = ReadPixels(kSide, kSide);
        RenderTexture::SetActive(nullptr);
        return pixels;
    }
    static void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, int r, int g, int b)
    {
        const size_t i = size_t(y * kSide + x) * 4;
        ASSERT_LT(i + 2, pixels.size());
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(int(pixels[i + size_t(c)]) - expected[c]), 1)
                << "pixel (" << x << ", " << y << ") component " << c << " is " << int(pixels[i + size_t(c)]);
    }

private:
    CameraTestObjects m_Objects;
    ScriptMapperScope m_Mapper;
    std::vector<Shader*> m_Shaders;
    Texture2D* m_Texture = nullptr;
    RenderTexture* m_Target = nullptr;
};
} // namespace

TEST_F(GIDebugOverlayPicture, ScaleZeroDrawsTheTextureAtItsOwnSizeInAnOrangeFrame)
{
    const std::vector<uint8_t> pixels = Draw(0.0f);
    // Texture at (5, 5) 4 x 2, frame one pixel around it.
    for (int y = 5; y < 7; ++y)
        for (int x = 5; x < 9; ++x)
            ExpectPixel(pixels, x, y, 255, 0, 0);
    const int frame[][2] = {{4, 4}, {9, 4}, {4, 7}, {9, 7}, {6, 4}, {6, 7}};
    for (const auto& p : frame)
        ExpectPixel(pixels, p[0], p[1], 242, 184, 68);
    ExpectPixel(pixels, 10, 5, 0, 0, 0);
    ExpectPixel(pixels, 5, 8, 0, 0, 0);
    ExpectPixel(pixels, 3, 3, 0, 0, 0);
}

TEST_F(GIDebugOverlayPicture, APositiveScaleFitsTheWindowKeepingTheAspectInAWhiteFrame)
{
    // 64-pixel window: 54 x 54 at half scale is 27 x 27; a 2:1 texture gets 26 x 13.
    const std::vector<uint8_t> pixels = Draw(0.5f);
    ExpectPixel(pixels, 5, 5, 255, 0, 0);
    ExpectPixel(pixels, 30, 17, 255, 0, 0);
    ExpectPixel(pixels, 4, 4, 255, 255, 255);
    ExpectPixel(pixels, 31, 18, 255, 255, 255);
    ExpectPixel(pixels, 32, 10, 0, 0, 0);
    ExpectPixel(pixels, 10, 19, 0, 0, 0);
}

TEST_F(GIDebugOverlayPicture, WithoutItsShadersTheOverlayDrawsNothing)
{
    CleanupGIDebugMaterials();
    ScriptMapper* empty = static_cast<ScriptMapper*>(ConstructObject<ScriptMapper>(kMemBaseObject, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(empty);
    UnlockObjectCreation();
    Object* current = OptionalManagerByIndex(kScriptMapper);
    SetManagerByIndex(kScriptMapper, empty);
    const std::vector<uint8_t> pixels = Draw(0.0f);
    SetManagerByIndex(kScriptMapper, current);
    DestroySingleObject(empty);
    ExpectPixel(pixels, 6, 5, 0, 0, 0);
    ExpectPixel(pixels, 4, 4, 0, 0, 0);
}
