#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Color;
using scriptapitest::RaisedMessage;
namespace api = OrvexEngine;

namespace
{
class TextureApiTest : public DrawingApiTest
{
protected:
    void TearDown() override
    {
        for (const Ref<api::Object>& made : m_Made)
            api::Object::DestroyImmediate(made);
        m_Made.clear();
        DrawingApiTest::TearDown();
    }

    template <class T, class... Arguments> Ref<T> Make(Arguments... arguments)
    {
        Ref<T> made = NewScriptObject<T>(arguments...);
        m_Made.push_back(made);
        return made;
    }

    static ::RenderTexture& EngineOf(const Ref<api::RenderTexture>& texture)
    {
        return *static_cast<::RenderTexture*>(texture->GetCachedPtr());
    }

private:
    std::vector<Ref<api::Object>> m_Made;
};

TEST_F(TextureApiTest, NewTexture2DHasItsSizeAndRefusesResizing)
{
    Ref<api::Texture2D> texture = Make<api::Texture2D>(4, 4);
    EXPECT_EQ(4, texture->get_width());
    EXPECT_EQ(4, texture->get_height());
    EXPECT_EQ("not implemented", RaisedMessage<Exception>([&] { texture->set_width(8); }));
    EXPECT_EQ("not implemented", RaisedMessage<Exception>([&] { texture->set_height(8); }));
    EXPECT_EQ(4, texture->get_width());
}

TEST_F(TextureApiTest, PixelsWrittenAreReadBack)
{
    Ref<api::Texture2D> texture = Make<api::Texture2D>(4, 4, api::TextureFormat::RGBA32, false);
    texture->SetPixel(1, 2, Color(1.0f, 0.0f, 0.0f, 1.0f));
    const Color read = texture->GetPixel(1, 2);
    EXPECT_FLOAT_EQ(1.0f, read.r);
    EXPECT_FLOAT_EQ(0.0f, read.g);
    EXPECT_FLOAT_EQ(1.0f, read.a);
}

TEST_F(TextureApiTest, InvalidParametersRaiseAndLeaveTheHandleUnbound)
{
    Ref<api::Texture2D> texture;
    EXPECT_EQ("Failed to create texture because of invalid parameters.",
              RaisedMessage<api::OrvexException>([&] { texture = NewScriptObject<api::Texture2D>(-4, 4); }));
    EXPECT_FALSE(texture);
}

TEST_F(TextureApiTest, PixelCallsOnATextureThatIsNoLongerReadableRaise)
{
    Ref<api::Texture2D> texture = Make<api::Texture2D>(4, 4);
    texture->set_name(ScriptString("Pic"));
    texture->Apply(false, true);
    const std::string expected = "Texture 'Pic' is not readable, the texture memory can not be accessed from scripts. "
                                 "You can make the texture readable in the Texture Import Settings.";
    EXPECT_EQ(expected, RaisedMessage<api::OrvexException>([&] { texture->GetPixel(0, 0); }));
    EXPECT_EQ(expected, RaisedMessage<api::OrvexException>([&] { texture->SetPixel(0, 0, Color(1, 1, 1, 1)); }));
    EXPECT_EQ(expected, RaisedMessage<api::OrvexException>([&] { texture->Apply(); }));
    EXPECT_EQ(expected, RaisedMessage<api::OrvexException>([&] { texture->EncodeToJPG(); }));
}

TEST_F(TextureApiTest, JpegQualityIsClampedToZeroToHundred)
{
    Ref<api::Texture2D> texture = Make<api::Texture2D>(16, 16, api::TextureFormat::RGBA32, false);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture->SetPixel(x, y, Color(x / 15.0f, y / 15.0f, 0.5f, 1.0f));
    auto bytes = [&](int quality) {
        return std::string(api::ByteArrayView(texture->EncodeToJPG(quality)));
    };
    const std::string best = bytes(100);
    ASSERT_GT(best.size(), 3u);
    EXPECT_EQ('\xFF', best[0]);
    EXPECT_EQ('\xD8', best[1]);
    EXPECT_EQ(best, bytes(150));
    EXPECT_NE(best, bytes(50));
    EXPECT_EQ(bytes(0), bytes(-5));
    EXPECT_EQ(bytes(75), std::string(api::ByteArrayView(texture->EncodeToJPG())));
}

TEST_F(TextureApiTest, DeadTexturesRaiseNullReference)
{
    Ref<api::Texture2D> texture = NewScriptObject<api::Texture2D>(4, 4);
    api::Object::DestroyImmediate(texture);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { texture->get_width(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { texture->GetPixel(0, 0); }));
}

TEST_F(TextureApiTest, DepthRequestSelectsTheDepthFormat)
{
    Ref<api::RenderTexture> texture = Make<api::RenderTexture>(32, 32, 0);
    const struct
    {
        int request;
        int format;
    } rows[] = {{16, 1}, {24, 2}, {0, 0}, {-3, 0}, {1, 1}, {17, 2}};
    for (const auto& row : rows)
    {
        texture->set_depth(row.request);
        EXPECT_EQ(row.format, EngineOf(texture).GetDepthFormat()) << row.request;
    }
}

TEST_F(TextureApiTest, NewRenderTextureIsMadeLazily)
{
    Ref<api::RenderTexture> texture = Make<api::RenderTexture>(128, 128, 24);
    EXPECT_EQ(128, texture->get_width());
    EXPECT_EQ(128, texture->get_height());
    // Default is resolved to what the device makes.
    EXPECT_EQ(api::RenderTextureFormat(device->GetDefaultRTFormat()), texture->get_format());
    EXPECT_TRUE(EngineOf(texture).GetCreatedFromScript());
    EXPECT_FALSE(EngineOf(texture).GetSRGBReadWrite());
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(texture->Create());
    EXPECT_TRUE(texture->IsCreated());
    texture->Release();
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(TextureApiTest, SamplingAndFormatSettingsReachTheEngineTexture)
{
    Ref<api::Texture2D> picture = Make<api::Texture2D>(4, 4);
    const ::Texture& engine = *static_cast<::Texture*>(picture->GetCachedPtr());
    picture->set_filterMode(api::FilterMode::Point);
    picture->set_wrapMode(api::TextureWrapMode::Clamp);
    EXPECT_EQ(int(api::FilterMode::Point), engine.GetFilterMode());
    EXPECT_EQ(int(api::TextureWrapMode::Clamp), engine.GetWrapMode());
    picture->set_filterMode(api::FilterMode::Bilinear);
    EXPECT_EQ(int(api::FilterMode::Bilinear), engine.GetFilterMode());

    Ref<api::RenderTexture> target = Make<api::RenderTexture>(8, 8, 0);
    target->set_format(api::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(api::RenderTextureFormat::ARGBHalf, target->get_format());
    EXPECT_EQ(int(api::RenderTextureFormat::ARGBHalf), int(EngineOf(target).GetColorFormat()));
}

TEST_F(TextureApiTest, ResizingACreatedRenderTextureIsRefused)
{
    Ref<api::RenderTexture> texture = Make<api::RenderTexture>(64, 64, 0);
    ASSERT_TRUE(texture->Create());
    LogCapture log;
    texture->set_width(32);
    EXPECT_EQ(64, texture->get_width());
    EXPECT_FALSE(log.messages.empty());
}

TEST_F(TextureApiTest, TemporariesComeFromThePool)
{
    Ref<api::RenderTexture> first = api::RenderTexture::GetTemporary(256, 256, 0);
    Ref<api::RenderTexture> second = api::RenderTexture::GetTemporary(256, 256, 0);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(256, first->get_width());
    api::RenderTexture::ReleaseTemporary(first);
    Ref<api::RenderTexture> third = api::RenderTexture::GetTemporary(256, 256, 0);
    EXPECT_EQ(first.Get(), third.Get());
    api::RenderTexture::ReleaseTemporary(second);
    api::RenderTexture::ReleaseTemporary(third);
    api::RenderTexture::ReleaseTemporary(nullptr);
}

TEST_F(TextureApiTest, TemporaryWithAnOddAntialiasingIsNull)
{
    EXPECT_FALSE(api::RenderTexture::GetTemporary(64, 64, 0, api::RenderTextureFormat::Default,
                                                 api::RenderTextureReadWrite::Default, 3));
    Ref<api::RenderTexture> four = api::RenderTexture::GetTemporary(64, 64, 0, api::RenderTextureFormat::Default,
                                                                   api::RenderTextureReadWrite::Default, 4);
    EXPECT_TRUE(four);
    api::RenderTexture::ReleaseTemporary(four);
}

TEST_F(TextureApiTest, ReleasingATextureThePoolDidNotGiveIsReported)
{
    Ref<api::RenderTexture> own = Make<api::RenderTexture>(16, 16, 0);
    LogCapture log;
    api::RenderTexture::ReleaseTemporary(own);
    EXPECT_TRUE(log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"));
}

TEST_F(TextureApiTest, RelativeTemporariesFollowTheCameraBeingRendered)
{
    EXPECT_FALSE(api::RenderTexture::GetTemporary(-2, -2, 0));

    Ref<api::RenderTexture> target = Make<api::RenderTexture>(640, 480, 0);
    Orvex::GameObject& holder = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
    Camera& camera = static_cast<Camera&>(holder.GetComponentAtIndex(1));
    camera.SetTargetTexture(&EngineOf(target));
    GetCameraManager().SetCurrentCamera(&camera);

    const struct
    {
        int width, height, expectedWidth, expectedHeight;
    } rows[] = {{-2, -2, 320, 240}, {0, 0, 640, 480}, {256, 0, 640, 480}, {-4, -1, 160, 480}};
    for (const auto& row : rows)
    {
        Ref<api::RenderTexture> texture = api::RenderTexture::GetTemporary(row.width, row.height, 0);
        ASSERT_TRUE(texture) << row.width;
        EXPECT_EQ(row.expectedWidth, texture->get_width()) << row.width << "x" << row.height;
        EXPECT_EQ(row.expectedHeight, texture->get_height()) << row.width << "x" << row.height;
        api::RenderTexture::ReleaseTemporary(texture);
    }

    GetCameraManager().SetCurrentCamera(nullptr);
    DestroyObjectImmediate(&holder);
}

TEST_F(TextureApiTest, ActiveAcceptsNullForTheScreen)
{
    Ref<api::RenderTexture> texture = Make<api::RenderTexture>(32, 32, 0);
    api::RenderTexture::set_active(texture);
    EXPECT_EQ(&EngineOf(texture), ::RenderTexture::GetActive());
    api::RenderTexture::set_active(nullptr);
    EXPECT_EQ(nullptr, ::RenderTexture::GetActive());
}
} // namespace
