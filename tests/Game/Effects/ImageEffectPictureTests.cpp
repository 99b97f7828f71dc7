// The image effects on the real OpenGL ES device (llvmpipe), with the builder's shaders: a
// source drawn from a texture of known pixels, the effect's render-image callback, and the
// destination read back.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>
#include "Game/Effects/ImageEffects/Blur.h"
#include "Game/Effects/ImageEffects/BlurEffect.h"
#include "Game/Effects/ImageEffects/ImageEffectBase.h"
#include "Game/Effects/ImageEffects/ImageEffectSupport.h"
#include "Game/Effects/ImageEffects/PostEffectsBase.h"
#include "Game/Effects/ImageEffects/PostEffectsHelper.h"
#include "Game/Effects/ImageEffects/RenderTextureChecker.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GI/MatrixStack.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/GUIText.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Modules/GUIText.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace effectstest
{
namespace
{
namespace api = OrvexEngine;
using api::Vector2;

constexpr int kSide = 32;

std::string ReadShaderSource(const char* fileName)
{
    std::ifstream stream(std::string(ORVEX_EFFECT_SHADER_SOURCES) + "/" + fileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

// A message whose first line is the text (script messages carry their stack after it).
bool Logged(const LogCapture& log, const std::string& text)
{
    for (const std::string& message : log.messages)
        if (message.substr(0, message.find('\n')) == text)
            return true;
    return false;
}

struct Rgba
{
    int r, g, b, a;
};

class ImageEffectPicture : public scripttest::ScriptHostTest
{
protected:
    static void SetUpTestSuite()
    {
        Object::InitializeAllClasses();
        Texture::InitializeClass();
    }
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Selection = GetGfxDeviceSelection();
        m_Caps = GetGraphicsCaps();
        m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
        GetGfxDeviceSelection().renderingAPI = kShellRenderingAPIGLES3;
        m_CacheFolder = TestTempFolder("effects-gles") + "/cache";
        std::filesystem::remove_all(m_CacheFolder);
        SetProgramBinaryCacheFolderSetting(m_CacheFolder.c_str());
        SetHeadlessBackBufferSizeGLES(kSide, kSide);
        device = CreateGfxDeviceGLES(5);
        ASSERT_NE(device, nullptr);
        SetActiveGraphicsDevice(device);
        device->BeginFrame();
        device->SetViewport(RectInt{0, 0, kSide, kSide});

        m_PreviousMapper = OptionalManagerByIndex(kScriptMapper);
        m_Mapper = static_cast<ScriptMapper*>(
            Object::Produce(ClassID(ScriptMapper), 0, kMemBaseObject, ObjectCreationMode::Default));
        m_Mapper->Reset();
        m_Mapper->AfterLoad(AfterLoadMode::CreatedFromCode);
        SetManagerByIndex(kScriptMapper, m_Mapper);
        for (const char* file : {"Internal-BlitCopy.shader", "FourTapBlur.shader", "SeparableBlur.shader",
                                 "VintageRamp.shader", "Unlit-Color.shader"})
        {
            const std::string text = ReadShaderSource(file);
            ASSERT_FALSE(text.empty()) << file;
            auto* shader = static_cast<::Shader*>(
                Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
            shader->SetScriptText(text);
            ASSERT_TRUE(shader->IsSupported()) << file;
            m_Mapper->AddShader(shader, shader->GetName());
            m_Shaders.push_back(shader->GetInstanceID());
        }
        if (GetTempRenderTexturePool() == nullptr)
        {
            CreateTempRenderTexturePool();
            m_MadePool = true;
        }
        ResetMatrixStacks();
        m_OwnsCameras = GetCameraManagerPtr() == nullptr;
        if (m_OwnsCameras)
            CreateCameraManager();
        source = Target();
        dest = Target();
    }
    void TearDown() override
    {
        // The effects' materials go with their components, on the device that made them.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(object));
        m_Objects.clear();
        if (device != nullptr)
        {
            ::RenderTexture::ClearActive();
            ::RenderTexture::SetActive(nullptr);
        }
        for (const Ref<api::Object>& made : m_Made)
            if (made)
                api::Object::DestroyImmediate(made);
        m_Made.clear();
        source = nullptr;
        dest = nullptr;
        if (device != nullptr)
        {
            ::RenderTexture::ClearActive();
            ::RenderTexture::SetActive(nullptr);
        }
        if (GetTempRenderTexturePool() != nullptr)
            GetTempRenderTexturePool()->Clear();
        if (m_MadePool)
            DestroyTempRenderTexturePool();
        ResetMatrixStacks();
        if (m_OwnsCameras)
            DestroyCameraManager();
        if (m_Mapper != nullptr)
        {
            SetManagerByIndex(kScriptMapper, m_PreviousMapper);
            DestroySingleObject(m_Mapper);
        }
        for (InstanceID id : m_Shaders)
            if (Object* shader = Object::IDToPointer(id))
                DestroySingleObject(shader);
        m_Shaders.clear();
        if (device != nullptr)
        {
            SetActiveGraphicsDevice(m_PreviousDevice);
            ORVEX_DELETE(device, kMemGfxDevice);
            device = nullptr;
        }
        SetProgramBinaryCacheFolderSetting(nullptr);
        SetHeadlessBackBufferSizeGLES(256, 256);
        ResetShellGLHooksGLES();
        GetGfxDeviceSelection() = m_Selection;
        GetGraphicsCaps() = m_Caps;
        SetActiveGraphicsDevice(m_PreviousDevice);
        ScriptHostTest::TearDown();
    }

    Ref<api::RenderTexture> Target(int side = kSide)
    {
        Ref<api::RenderTexture> texture = NewScriptObject<api::RenderTexture>(side, side, 0);
        EXPECT_TRUE(texture->Create());
        m_Made.push_back(texture);
        return texture;
    }
    static ::RenderTexture* Native(const Ref<api::RenderTexture>& texture)
    {
        return static_cast<::RenderTexture*>(texture->GetCachedPtr());
    }
    // The source black but for a white square of that side at (x, y), sampled bilinearly.
    void DrawSource(int x, int y, int side, int pictureSide = kSide)
    {
        Ref<api::Texture2D> picture = NewScriptObject<api::Texture2D>(pictureSide, pictureSide);
        m_Made.push_back(picture);
        for (int py = 0; py < pictureSide; ++py)
            for (int px = 0; px < pictureSide; ++px)
            {
                const bool lit = px >= x && px < x + side && py >= y && py < y + side;
                picture->SetPixel(px, py, lit ? api::Color(1, 1, 1, 1) : api::Color(0, 0, 0, 1));
            }
        picture->Apply();
        picture->set_filterMode(api::FilterMode::Point);
        api::Graphics::Blit(picture, source);
        source->set_filterMode(api::FilterMode::Bilinear);
    }
    // Bottom-up RGBA8 pixels of the texture.
    std::vector<uint8_t> Pixels(const Ref<api::RenderTexture>& texture)
    {
        const int side = texture->get_width();
        EXPECT_TRUE(::RenderTexture::SetActive(Native(texture)));
        std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4, 0);
        EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, side, side}, pixels.data()));
        return pixels;
    }
    static int Red(const std::vector<uint8_t>& pixels, int x, int y, int side = kSide)
    {
        return pixels[(size_t(y) * size_t(side) + size_t(x)) * 4];
    }
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int most = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return a.size() == b.size() ? most : 256;
    }
    void Keep(const Ref<api::Object>& made) { m_Made.push_back(made); }
    // Two texels, red for the dark half of the grey levels and blue for the light one.
    Ref<api::Texture2D> RedToBlueRamp()
    {
        Ref<api::Texture2D> ramp = NewScriptObject<api::Texture2D>(2, 1);
        Keep(ramp);
        ramp->SetPixel(0, 0, api::Color(1, 0, 0, 1));
        ramp->SetPixel(1, 0, api::Color(0, 0, 1, 1));
        ramp->Apply();
        ramp->set_filterMode(api::FilterMode::Point);
        ramp->set_wrapMode(api::TextureWrapMode::Clamp);
        return ramp;
    }
    Ref<api::Shader> FindShader(const char* name) { return api::Shader::Find(ScriptString(name)); }
    // A game object with the script component, its script asset made, enabled and started later.
    template <class T> Ref<T> Effect(const char* name = "Effect", bool onCamera = false)
    {
        Orvex::GameObject& holder = MakeGameObject(name);
        m_Objects.push_back(holder.GetInstanceID());
        if (onCamera)
        {
            std::string error;
            EXPECT_NE(AddComponentByName(holder, "Camera", &error), nullptr) << error;
        }
        MonoBehaviour& added = AddScript(holder, T::StaticClass());
        return Ref<T>(static_cast<T*>(reinterpret_cast<ScriptingObject*>(added.GetInstance())));
    }
    Ref<api::Material> Material(const char* shader)
    {
        Ref<api::Material> material = Game::NewEffectMaterial(FindShader(shader), api::HideFlags::DontSave);
        m_Made.push_back(material);
        return material;
    }

    GfxDeviceGLES* device = nullptr;
    Ref<api::RenderTexture> source;
    Ref<api::RenderTexture> dest;

private:
    GfxDeviceSelection m_Selection;
    GraphicsCaps m_Caps;
    GfxDevice* m_PreviousDevice = nullptr;
    Object* m_PreviousMapper = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<InstanceID> m_Shaders;
    std::vector<InstanceID> m_Objects;
    std::vector<Ref<api::Object>> m_Made;
    std::string m_CacheFolder;
    bool m_MadePool = false;
    bool m_OwnsCameras = false;
};

TEST_F(ImageEffectPicture, AWhitePixelThroughTheFourTapBlurSpreadsToItsNeighbours)
{
    // Large enough that three passes at a quarter of its size stay local.
    constexpr int kLarge = 128;
    source = Target(kLarge);
    dest = Target(kLarge);
    DrawSource(60, 60, 8, kLarge);
    const std::vector<uint8_t> before = Pixels(source);
    ASSERT_EQ(Red(before, 63, 63, kLarge), 255);
    ASSERT_EQ(Red(before, 58, 63, kLarge), 0);
    Ref<Game::BlurEffect> blur = Effect<Game::BlurEffect>();
    blur->blurShader = FindShader("Hidden/FourTapBlur");
    RunFrame();
    ASSERT_TRUE(blur->get_enabled());
    LogCapture log;
    blur->OnRenderImage(source, dest);
    EXPECT_TRUE(log.messages.empty()) << log.console;
    const std::vector<uint8_t> after = Pixels(dest);
    const int centre = Red(after, 63, 63, kLarge);
    EXPECT_LT(centre, 250) << "the square's light is spread";
    EXPECT_GT(centre, 0);
    // Lit around the square on every side, fading with the distance, dark far from it.
    for (const auto& [x, y] : {std::pair{56, 63}, std::pair{71, 63}, std::pair{63, 56}, std::pair{63, 71}})
    {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_GT(Red(after, x, y, kLarge), 0);
        EXPECT_LT(Red(after, x, y, kLarge), centre);
    }
    EXPECT_EQ(Red(after, 0, 0, kLarge), 0);
    EXPECT_EQ(Red(after, 20, 63, kLarge), 0);
    EXPECT_EQ(Red(after, 63, 110, kLarge), 0);
    EXPECT_EQ(GetTempRenderTexturePool()->GetTakenCount(), 0) << "every temporary given back";
}

TEST_F(ImageEffectPicture, WithoutIterationsTheBlurIsTheQuarterSizeDownSampleOnly)
{
    DrawSource(12, 12, 4);
    Ref<Game::BlurEffect> blur = Effect<Game::BlurEffect>();
    blur->blurShader = FindShader("Hidden/FourTapBlur");
    RunFrame();
    blur->iterations = 0;
    blur->OnRenderImage(source, dest);
    const std::vector<uint8_t> none = Pixels(dest);

    // The same down-sample into an 8 x 8 texture, copied up.
    Ref<api::Material> taps = Material("Hidden/FourTapBlur");
    Ref<api::RenderTexture> quarter = Target(kSide / 4);
    Ref<api::RenderTexture> expected = Target();
    api::Graphics::BlitMultiTap(
        source, quarter, taps,
        Game::TapOffsets({Vector2(-1, -1), Vector2(-1, 1), Vector2(1, 1), Vector2(1, -1)}));
    api::Graphics::Blit(quarter, expected);
    EXPECT_LE(MaxDifference(none, Pixels(expected)), 1);

    blur->iterations = 2;
    blur->OnRenderImage(source, dest);
    EXPECT_GT(MaxDifference(none, Pixels(dest)), 8) << "passes widen the blur";
}

TEST_F(ImageEffectPicture, TwoFourTapBlursShareOneMaterialAndDisablingOneLeavesTheOtherWorking)
{
    DrawSource(12, 12, 4);
    Ref<Game::BlurEffect> first = Effect<Game::BlurEffect>("First");
    Ref<Game::BlurEffect> second = Effect<Game::BlurEffect>("Second");
    first->blurShader = second->blurShader = FindShader("Hidden/FourTapBlur");
    RunFrame();
    first->OnRenderImage(source, dest);
    const std::vector<uint8_t> byFirst = Pixels(dest);
    ASSERT_GT(Red(byFirst, 13, 13), 0);

    first->set_enabled(false);
    Ref<api::RenderTexture> other = Target();
    LogCapture log;
    second->OnRenderImage(source, other);
    EXPECT_TRUE(log.messages.empty()) << log.console;
    EXPECT_LE(MaxDifference(byFirst, Pixels(other)), 1);
}

TEST_F(ImageEffectPicture, EffectsSwitchThemselvesOffWhereTheyCannotRun)
{
    const struct
    {
        const char* what;
        bool shader;
        bool textureUnits;
    } cases[] = {{"no shader", false, true}, {"no texture units", true, false}, {"both there", true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int units = GetGraphicsCaps().maxTextureUnits;
        if (!c.textureUnits)
            GetGraphicsCaps().maxTextureUnits = 0;
        Ref<Game::BlurEffect> blur = Effect<Game::BlurEffect>();
        Ref<Game::VintageEffect> vintage = Effect<Game::VintageEffect>();
        if (c.shader)
        {
            blur->blurShader = FindShader("Hidden/FourTapBlur");
            vintage->shader = FindShader("Hidden/VintageRamp");
        }
        RunFrame();
        GetGraphicsCaps().maxTextureUnits = units;
        const bool runs = c.shader && c.textureUnits;
        EXPECT_EQ(blur->get_enabled(), runs);
        EXPECT_EQ(vintage->get_enabled(), runs);
    }
}

TEST_F(ImageEffectPicture, TheVintageRampMapsGreyLevelsAlongItsRampMovedByItsOffset)
{
    DrawSource(0, 0, 16);
    Ref<api::Texture2D> ramp = RedToBlueRamp();
    Ref<Game::VintageEffect> vintage = Effect<Game::VintageEffect>();
    vintage->shader = FindShader("Hidden/VintageRamp");
    vintage->textureRamp = ramp;
    RunFrame();
    const struct
    {
        float offset;
        Rgba black, white;
    } cases[] = {{0.0f, {255, 0, 0, 255}, {0, 0, 255, 255}}, {1.0f, {0, 0, 255, 255}, {0, 0, 255, 255}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        vintage->rampOffset = c.offset;
        vintage->OnRenderImage(source, dest);
        const std::vector<uint8_t> pixels = Pixels(dest);
        for (const auto& [x, y, expected] : {std::tuple{4, 4, c.white}, std::tuple{24, 24, c.black}})
        {
            const uint8_t* p = &pixels[(size_t(y) * kSide + size_t(x)) * 4];
            EXPECT_NEAR(p[0], expected.r, 1) << x << ", " << y;
            EXPECT_NEAR(p[1], expected.g, 1);
            EXPECT_NEAR(p[2], expected.b, 1);
        }
    }
}

TEST_F(ImageEffectPicture, TheOptimisedBlurDownSamplesBlursBothWaysAndPassesFramesWithoutAShader)
{
    DrawSource(12, 12, 4);
    Ref<Game::Blur> blur = Effect<Game::Blur>();
    blur->blurShader = FindShader("Hidden/SeparableBlur");
    {
        LogCapture log;
        RunFrame();
        EXPECT_TRUE(blur->get_enabled());
        EXPECT_TRUE(log.messages.empty()) << log.console;
    }
    // With no iterations, downsample 2 is pass 0 into an 8 x 8 texture, copied up.
    blur->downsample = 2;
    blur->blurIterations = 0;
    blur->OnRenderImage(source, dest);
    Ref<api::RenderTexture> quarter = Target(kSide / 4);
    Ref<api::RenderTexture> expected = Target();
    api::Graphics::Blit(source, quarter, blur->blurMaterial, 0);
    api::Graphics::Blit(quarter, expected);
    EXPECT_LE(MaxDifference(Pixels(dest), Pixels(expected)), 1);

    // Its passes blur a square as much along x as along y.
    blur->downsample = 1;
    blur->blurIterations = 2;
    blur->OnRenderImage(source, dest);
    const std::vector<uint8_t> blurred = Pixels(dest);
    EXPECT_LT(Red(blurred, 13, 13), 250);
    for (int d = 3; d <= 6; ++d)
    {
        SCOPED_TRACE(d);
        EXPECT_NEAR(Red(blurred, 13 - d, 13), Red(blurred, 13, 13 - d), 2);
        EXPECT_NEAR(Red(blurred, 14 + d, 14), Red(blurred, 14, 14 + d), 2);
    }
    EXPECT_GT(Red(blurred, 9, 13), 0);
    EXPECT_EQ(GetTempRenderTexturePool()->GetTakenCount(), 0);

    // Without its shader the effect reports it, switches off and copies frames unchanged.
    Ref<Game::Blur> bare = Effect<Game::Blur>("Bare");
    LogCapture log;
    bare->OnRenderImage(source, dest);
    EXPECT_TRUE(Logged(log, "Missing shader in Bare (Blur)")) << log.console;
    EXPECT_TRUE(Logged(log,
                       "The image effect Bare (Blur) has been disabled as it's not supported on the current "
                       "platform."))
        << log.console;
    EXPECT_FALSE(bare->get_enabled());
    EXPECT_FALSE(bare->isSupported);
    EXPECT_EQ(MaxDifference(Pixels(dest), Pixels(source)), 0);
}

TEST_F(ImageEffectPicture, ThePostEffectsBaseChecksItsShadersAndTellsWhatIsMissing)
{
    Ref<Game::PostEffectsBase> base = Effect<Game::PostEffectsBase>("Base");
    {
        LogCapture log;
        RunFrame();
        EXPECT_TRUE(Logged(log, "CheckResources () for Base (PostEffectsBase) should be overwritten."))
            << log.console;
    }
    EXPECT_TRUE(base->CheckSupport());
    EXPECT_TRUE(base->CheckSupport(false, false));
    EXPECT_EQ(base->Dx11Support(), base->supportDX11);

    Ref<api::Shader> shader = FindShader("Hidden/FourTapBlur");
    Ref<api::Material> made = base->CheckShaderAndCreateMaterial(shader, nullptr);
    ASSERT_TRUE(made);
    Keep(made);
    EXPECT_EQ(made->get_shader().Get(), shader.Get());
    EXPECT_EQ(base->CheckShaderAndCreateMaterial(shader, made).Get(), made.Get())
        << "an existing one is kept";
    EXPECT_EQ(base->CreateMaterial(shader, made).Get(), made.Get());

    {
        LogCapture log;
        EXPECT_FALSE(base->CreateMaterial(nullptr, made));
        EXPECT_TRUE(base->get_enabled()) << "the quiet form leaves the effect on";
        EXPECT_FALSE(base->CheckShader(shader));
        EXPECT_TRUE(base->get_enabled()) << "a supported shader is only reported";
        EXPECT_TRUE(Logged(
            log, "The shader Hidden/FourTapBlur (OrvexEngine.Shader) on effect Base (PostEffectsBase) is "
                 "no longer part of the image effects suite. Please use the current image effects package."))
            << testing::PrintToString(log.messages);
        EXPECT_FALSE(base->CheckShaderAndCreateMaterial(nullptr, made));
        EXPECT_TRUE(Logged(log, "Missing shader in Base (PostEffectsBase)")) << log.console;
        EXPECT_FALSE(base->get_enabled());
    }
    base->set_enabled(true);
    EXPECT_TRUE(base->isSupported) << "enabling marks it supported again";
    const int units = GetGraphicsCaps().maxTextureUnits;
    GetGraphicsCaps().maxTextureUnits = 0;
    EXPECT_FALSE(base->CheckSupport(false));
    GetGraphicsCaps().maxTextureUnits = units;
    EXPECT_FALSE(base->get_enabled());
    EXPECT_FALSE(base->isSupported);
    {
        LogCapture log;
        base->ReportAutoDisable();
        EXPECT_TRUE(
            Logged(log, "The image effect Base (PostEffectsBase) has been disabled as it's not supported on "
                        "the current platform."))
            << log.console;
    }
}

TEST_F(ImageEffectPicture, TheBorderIsOneTexelWideAndTheLowLevelQuadCoversItsCorners)
{
    Ref<api::Material> white = Material("Unlit/Color");
    white->SetColor(ScriptString("_Color"), api::Color(1, 1, 1, 1));
    ASSERT_TRUE(::RenderTexture::SetActive(Native(dest)));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    Game::PostEffectsHelper::DrawBorder(dest, white);
    std::vector<uint8_t> pixels = Pixels(dest);
    for (int i = 0; i < kSide; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Red(pixels, 0, i), 255);
        EXPECT_EQ(Red(pixels, kSide - 1, i), 255);
        EXPECT_EQ(Red(pixels, i, 0), 255);
        EXPECT_EQ(Red(pixels, i, kSide - 1), 255);
        if (i > 0 && i < kSide - 1)
        {
            EXPECT_EQ(Red(pixels, 1, i), 0);
            EXPECT_EQ(Red(pixels, kSide - 2, i), 0);
        }
    }

    // The middle quarter of the target shows the source drawn over it.
    DrawSource(0, 0, kSide);
    Ref<api::Material> copy = Material("Hidden/BlitCopy");
    ASSERT_TRUE(::RenderTexture::SetActive(Native(dest)));
    device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    Game::PostEffectsHelper::DrawLowLevelQuad(0.25f, 0.75f, 0.25f, 0.75f, source, dest, copy);
    pixels = Pixels(dest);
    EXPECT_EQ(Red(pixels, 16, 16), 255);
    EXPECT_EQ(Red(pixels, 9, 22), 255);
    EXPECT_EQ(Red(pixels, 6, 16), 0);
    EXPECT_EQ(Red(pixels, 16, 25), 0);
}

TEST_F(ImageEffectPicture, APlaneAlignedWithTheCameraFillsItsViewWithTheSourceUpsideDown)
{
    // The source's lower left quarter white.
    DrawSource(0, 0, kSide / 2);
    Ref<Game::PostEffectsHelper> helper = Effect<Game::PostEffectsHelper>("Helper");
    Ref<api::Camera> camera = helper->get_gameObject()->AddComponent<api::Camera>();
    ASSERT_TRUE(camera);
    camera->set_fieldOfView(60.0f);
    camera->set_aspect(1.0f);
    Ref<api::Material> copy = Material("Hidden/BlitCopy");
    for (float dist : {0.5f, 4.0f})
    {
        SCOPED_TRACE(testing::Message() << "distance " << dist);
        ASSERT_TRUE(::RenderTexture::SetActive(Native(dest)));
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        Game::PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(dist, source, dest, copy, camera);
        const std::vector<uint8_t> pixels = Pixels(dest);
        // Texture coordinate (0, 1) at the lower left corner: the picture's rows come reversed.
        EXPECT_EQ(Red(pixels, 1, kSide - 2), 255);
        EXPECT_EQ(Red(pixels, kSide / 2 - 2, kSide / 2 + 1), 255);
        EXPECT_EQ(Red(pixels, 1, 1), 0);
        EXPECT_EQ(Red(pixels, kSide - 2, kSide - 2), 0);
        EXPECT_EQ(Red(pixels, kSide / 2 + 1, kSide - 2), 0);
    }
    LogCapture log;
    Game::PostEffectsHelper::DrawLowLevelPlaneAlignedWithCamera(1.0f, source, dest, nullptr, camera);
    EXPECT_TRUE(Logged(log, "PostEffectsHelper: material is null")) << log.console;
    helper->OnRenderImage(source, dest);
    EXPECT_TRUE(Logged(log, "OnRenderImage in Helper called ...")) << log.console;
}

TEST_F(ImageEffectPicture, AnEffectOnACameraIsOneOfItsImageFiltersWhileEnabled)
{
    DrawSource(0, 0, kSide / 2);
    Ref<api::Texture2D> ramp = RedToBlueRamp();
    Ref<Game::VintageEffect> vintage = Effect<Game::VintageEffect>("Camera", true);
    vintage->shader = FindShader("Hidden/VintageRamp");
    vintage->textureRamp = ramp;
    auto* camera = static_cast<::Camera*>(static_cast<Orvex::Component*>(vintage->GetCachedPtr())
                                              ->GetGameObjectPtr()
                                              ->GetComponentByClassID(ClassID(Camera)));
    ASSERT_NE(camera, nullptr);
    const ImageFilters& filters = *camera->GetRenderLoop()->imageFilters;
    ASSERT_EQ(filters.GetFilters().size(), 1u);
    const ImageFilter filter = filters.GetFilters()[0];
    EXPECT_EQ(filter.component, vintage->GetCachedPtr());
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());

    // The camera's call starts the effect first, then draws through it.
    EXPECT_FALSE(static_cast<MonoBehaviour*>(vintage->GetCachedPtr())->DidStart());
    filter.callback(filter.component, Native(source), Native(dest));
    EXPECT_TRUE(static_cast<MonoBehaviour*>(vintage->GetCachedPtr())->DidStart());
    const std::vector<uint8_t> pixels = Pixels(dest);
    EXPECT_NEAR(pixels[(4 * kSide + 4) * 4 + 2], 255, 1) << "white along the ramp to blue";
    EXPECT_NEAR(pixels[(24 * kSide + 24) * 4 + 0], 255, 1) << "black to red";

    vintage->set_enabled(false);
    EXPECT_TRUE(filters.GetFilters().empty());
    vintage->set_enabled(true);
    EXPECT_EQ(filters.GetFilters().size(), 1u);
    // The camera's own render runs it over what it drew: its white background through the ramp.
    const Rectf window = GetCameraManager().GetWindowRect();
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, float(kSide), float(kSide)));
    Ref<api::Camera> view = vintage->get_gameObject()->GetComponent<api::Camera>();
    view->set_clearFlags(api::CameraClearFlags::SolidColor);
    view->set_backgroundColor(api::Color(1, 1, 1, 1));
    view->set_cullingMask(0);
    view->set_targetTexture(dest);
    LogCapture renderLog;
    camera->StandaloneRender(kRenderFlagSetRenderTarget, nullptr, "");
    view->set_targetTexture(nullptr);
    GetCameraManager().SetWindowRect(window);
    const std::vector<uint8_t> rendered = Pixels(dest);
    EXPECT_NEAR(rendered[(16 * kSide + 16) * 4 + 0], 0, 1) << renderLog.console;
    EXPECT_NEAR(rendered[(16 * kSide + 16) * 4 + 2], 255, 1);
    // Without a camera on its object an effect joins nothing.
    Ref<Game::BlurEffect> loose = Effect<Game::BlurEffect>("Loose");
    EXPECT_EQ(filters.GetFilters().size(), 1u);
    (void)loose;
}

TEST_F(ImageEffectPicture, TheCheckerListsTheDevicesRenderTextureSupport)
{
    Ref<Game::RenderTextureChecker> checker = Effect<Game::RenderTextureChecker>("Checker");
    Ref<api::GUIText> text = checker->get_gameObject()->AddComponent<api::GUIText>();
    RunFrame();
    const std::string shown = static_cast<TextRenderingPrivate::GUIText*>(text->GetCachedPtr())->GetText();
    const std::string separator = "-----------------------\n";
    const std::string head = "supports RT: True\n" + separator + "supportedRenderTargetCount: " +
                             std::to_string(GetGraphicsCaps().maxRenderTargets) + "\n" + separator;
    EXPECT_EQ(shown.substr(0, head.size()), head);
    const auto line = [&](int format)
    { return std::string(GetGraphicsCaps().supportsRenderTextureFormat[format] ? "True" : "False"); };
    EXPECT_NE(shown.find("\nARGB32: " + line(0) + "\nDepth: " + line(1) + "\nARGBHalf: " + line(2) + "\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\nDefaultHDR: " + line(9) + "\nARGBFloat: " + line(11) + "\n"), std::string::npos)
        << shown;
    const std::string last = "\nRInt: " + line(19) + "\n";
    ASSERT_GE(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 4 + 19);
}
} // namespace
} // namespace effectstest
