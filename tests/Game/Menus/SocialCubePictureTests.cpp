// The social cube on a real device: its camera draws into the cube's own render texture.
#include <filesystem>
#include <string>
#include <vector>
#include "MenuWidgetsTestSupport.h"
#include "Game/Menus/MenuController.h"
#include "Game/Menus/SocialCube.h"
#include "Game/Menus/SocialCubeItem.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GI/MatrixStack.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/GfxDevice/opengles/ShellGLHooksGLES.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace menutest
{
namespace
{
class SocialCubePicture : public MenuWidgetsSceneTest
{
protected:
    void SetUp() override
    {
        MenuWidgetsSceneTest::SetUp();
        m_Selection = GetGfxDeviceSelection();
        m_Caps = GetGraphicsCaps();
        m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
        GetGfxDeviceSelection().renderingAPI = kShellRenderingAPIGLES3;
        m_CacheFolder = TestTempFolder("menus-gles") + "/cache";
        std::filesystem::remove_all(m_CacheFolder);
        SetProgramBinaryCacheFolderSetting(m_CacheFolder.c_str());
        SetHeadlessBackBufferSizeGLES(64, 64);
        device = CreateGfxDeviceGLES(5);
        ASSERT_NE(device, nullptr);
        SetActiveGraphicsDevice(device);
        device->BeginFrame();
        ResetMatrixStacks();
        m_OwnsCameras = GetCameraManagerPtr() == nullptr;
        if (m_OwnsCameras)
            CreateCameraManager();
    }
    void TearDown() override
    {
        // What holds device textures goes while its device is there.
        if (m_Cube)
            DestroyObjectImmediate(Object::IDToPointer(m_Cube->GetInstanceID()));
        m_Cube = nullptr;
        if (device != nullptr)
        {
            ::RenderTexture::ClearActive();
            ::RenderTexture::SetActive(nullptr);
        }
        ResetMatrixStacks();
        if (m_OwnsCameras)
            DestroyCameraManager();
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
        MenuWidgetsSceneTest::TearDown();
    }
    // The cube with its pivot, faces and camera, started.
    Ref<Game::SocialCube> MakeCube(Game::RenderTextureResolution resolution)
    {
        Ref<OrvexEngine::GameObject> root = New("SocialCube");
        root->SetActive(false);
        root->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::GameObject> pivot = New("CubePivot");
        pivot->get_transform()->set_parent(root->get_transform());
        for (int k = 0; k < 4; ++k)
        {
            Ref<OrvexEngine::GameObject> face = New(("Icon_" + std::to_string(k)).c_str());
            face->get_transform()->set_parent(pivot->get_transform());
            face->AddComponent<OrvexEngine::SpriteRenderer>();
        }
        Ref<OrvexEngine::GameObject> eye = New("CameraRT");
        eye->get_transform()->set_parent(root->get_transform());
        camera = eye->AddComponent<OrvexEngine::Camera>();
        camera->set_enabled(false);
        camera->set_clearFlags(OrvexEngine::CameraClearFlags::SolidColor);
        camera->set_cullingMask(0);
        Ref<Game::SocialCube> cube = root->AddComponent<Game::SocialCube>();
        cube->renderTextureResolution = resolution;
        m_Cube = root;
        root->SetActive(true);
        Frame();
        return cube;
    }
    // Bottom-up RGBA8 pixels of the texture.
    std::vector<uint8_t> Pixels(const Ref<OrvexEngine::RenderTexture>& texture)
    {
        const int side = texture->get_width();
        EXPECT_TRUE(::RenderTexture::SetActive(static_cast<::RenderTexture*>(texture->GetCachedPtr())));
        std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4, 0);
        EXPECT_TRUE(device->CaptureScreenshot(RectInt{0, 0, side, side}, pixels.data()));
        return pixels;
    }
    void Render(const OrvexEngine::Color& background)
    {
        camera->set_backgroundColor(background);
        static_cast<::Camera*>(camera->GetCachedPtr())->StandaloneRender(kRenderFlagSetRenderTarget, nullptr, "");
    }

    GfxDevice* device = nullptr;
    Ref<OrvexEngine::Camera> camera;

private:
    GfxDeviceSelection m_Selection;
    GraphicsCaps m_Caps;
    GfxDevice* m_PreviousDevice = nullptr;
    std::string m_CacheFolder;
    bool m_OwnsCameras = false;
    Ref<OrvexEngine::GameObject> m_Cube;
};

TEST_F(SocialCubePicture, TheCubesCameraDrawsIntoTheCubesTexture)
{
    Ref<Game::MenuController> menu = MakeMenu();
    menu->socialCubeItems = ScriptArray<Ref<Game::SocialCubeItem>>::New(1);
    menu->socialCubeItems.Set(0, NewScriptObject<Game::SocialCubeItem>());
    Ref<Game::SocialCube> cube = MakeCube(Game::RenderTextureResolution::VERYLOW);
    ASSERT_TRUE(cube->rt);
    ASSERT_TRUE(cube->rt->IsCreated());
    EXPECT_EQ(64, cube->rt->get_width());
    ASSERT_EQ(camera->get_targetTexture().Get(), cube->rt.Get());

    struct Case
    {
        OrvexEngine::Color colour;
        int r, g, b;
    };
    for (const Case& c : {Case{OrvexEngine::Color(1, 0, 0, 1), 255, 0, 0}, Case{OrvexEngine::Color(0, 0.5f, 1, 1), 0, 128, 255}})
    {
        Render(c.colour);
        const std::vector<uint8_t> pixels = Pixels(cube->rt);
        for (size_t at : {size_t(0), size_t((32 * 64 + 32) * 4), pixels.size() - 4})
        {
            EXPECT_NEAR(pixels[at + 0], c.r, 1) << at;
            EXPECT_NEAR(pixels[at + 1], c.g, 1) << at;
            EXPECT_NEAR(pixels[at + 2], c.b, 1) << at;
        }
    }

    // The cube's end releases its texture.
    Ref<OrvexEngine::RenderTexture> rt = cube->rt;
    ::RenderTexture::SetActive(nullptr);
    DestroyObjectImmediate(Object::IDToPointer(cube->get_gameObject()->GetInstanceID()));
    EXPECT_FALSE(rt->IsCreated());
}
} // namespace
} // namespace menutest
