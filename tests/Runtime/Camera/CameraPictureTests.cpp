// One orthographic camera over the builder's level renderers, culled and rendered into a 64 x 64
// render texture on the real OpenGL ES device (llvmpipe): the quad left of the centre, the sprite
// right of it, the background around them.
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kSide = 64;

class CameraPicture : public GLESDeviceTest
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
        GetMeshVertexFormatManager().ClearDeclarations();
        CleanupRendererScene();
        CreateTempRenderTexturePool();
        objects.Begin();
        // The builder's objects as made in memory: live game objects, not stored ones.
        m_Level = std::make_unique<RendererLevelObjects>();
        ObjectFileWriter writer;
        std::string error;
        ASSERT_TRUE(m_Level->Add(writer, error)) << error;
        // Loading would upload the sprite's texture; made in memory it is uploaded here.
        dynamic_array<Object*> textures(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(Texture2D), &textures, false);
        for (Object* texture : textures)
            static_cast<Texture2D*>(texture)->UploadToGfxDevice();
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        m_Level.reset();
        objects.End();
        CleanupRendererScene();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }
    static Transform* Place(const char* name, const Vector3f& position)
    {
        dynamic_array<Object*> gameObjects(kMemTempAlloc);
        Object::FindObjectsOfType(ClassID(GameObject), &gameObjects, false);
        for (Object* object : gameObjects)
        {
            Orvex::GameObject* gameObject = static_cast<Orvex::GameObject*>(object);
            if (std::string(gameObject->GetName()) == name)
            {
                gameObject->GetTransformPtr()->SetPosition(position);
                return gameObject->GetTransformPtr();
            }
        }
        return nullptr;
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

    CameraTestObjects objects;

private:
    std::unique_ptr<RendererLevelObjects> m_Level;
};

TEST_F(CameraPicture, AnOrthographicCameraDrawsTheQuadAndTheSpriteOverItsBackground)
{
    LogCapture log;
    ASSERT_NE(Place(kRendererLevelQuadName, Vector3f(-0.5f, 0.0f, 0.0f)), nullptr) << log.console;
    ASSERT_NE(Place(kRendererLevelSpriteName, Vector3f(0.5f, 0.0f, 0.0f)), nullptr) << log.console;
    Renderer::ProcessUpdateList();

    RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(kSide, kSide, kDepthFormat24, kRTFormatARGB32);
    ASSERT_NE(target, nullptr);
    Camera& camera = objects.NewCamera();
    camera.GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(1.0f);
    camera.SetClearFlags(kClearSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    camera.SetTargetTexture(target);

    CameraCullingResults results;
    camera.Cull(results);
    ASSERT_TRUE(results.isValid);
    EXPECT_EQ(results.visibleNodes.size(), 2u);
    camera.Render(results, GetGlobalShaderState(), kRenderFlagSetRenderTarget);
    EXPECT_FALSE(camera.IsCurrentlyRendering());

    ASSERT_TRUE(RenderTexture::SetActive(target));
    const std::vector<uint8_t> pixels = ReadPixels(kSide, kSide);
    // 32 pixels a unit: the quad covers x 0..31, the sprite 32..63, both y 16..47.
    ExpectPixel(pixels, 16, 32, 0, 255, 0);
    ExpectPixel(pixels, 48, 32, 255, 0, 0);
    ExpectPixel(pixels, 32, 5, 64, 128, 191);
    ExpectPixel(pixels, 5, 58, 64, 128, 191);
    GetTempRenderTexturePool()->ReleaseTempBuffer(target);
}
} // namespace
