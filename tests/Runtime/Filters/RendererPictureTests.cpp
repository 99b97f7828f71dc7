// The builder's level renderers drawn on the real OpenGL ES device (llvmpipe): the objects are
// written as the builder writes them, loaded back, and each renderer draws into a 64 x 64
// render texture with identity matrices.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
// Path IDs in the order the builder adds the objects.
constexpr int64_t kLastPathID = 14;

class RendererPictureTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { SetUpRenderTextureClasses(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        // Declarations made for earlier test devices must not be taken for this one's.
        GetMeshVertexFormatManager().ClearDeclarations();
        device->SetWorldMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        CreateTempRenderTexturePool();
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
        m_Path = TestTempFolder("renderer_pictures") + "/level";
        {
            RendererLevelObjects objects;
            ObjectFileWriter writer;
            std::string error;
            ASSERT_TRUE(objects.Add(writer, error)) << error;
            ASSERT_TRUE(writer.WriteToFile(m_Path, error)) << error;
        }
        for (int64_t id = 1; id <= kLastPathID; ++id)
        {
            Object* object = PPtr<Object>(GetPersistentManager()->InstanceIDFromPathAndLocalID(m_Path, id)).Get();
            if (object != nullptr)
                m_Loaded.push_back(object);
        }
    }
    void TearDown() override
    {
        RenderTexture::ClearActive();
        if (device != nullptr)
            RenderTexture::SetActive(nullptr);
        // Game objects take their components (and child objects) with them; the assets follow,
        // each if still alive. Every object is looked up again: a parent may have taken it.
        std::vector<InstanceID> ids;
        for (Object* object : m_Loaded)
            ids.push_back(object->GetInstanceID());
        for (InstanceID id : ids)
        {
            Object* object = Object::IDToPointer(id);
            if (object != nullptr && object->GetClassID() == ClassID(GameObject))
                DestroyObjectImmediate(object);
        }
        for (InstanceID id : ids)
            if (Object* object = Object::IDToPointer(id))
                DestroySingleObject(object);
        m_Loaded.clear();
        if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
            pool->Clear();
        DestroyTempRenderTexturePool();
        if (m_OwnsPersistentManager)
            DestroyPersistentManager();
        else if (!m_Path.empty())
            GetPersistentManager()->UnloadStream(m_Path, true);
        GetMeshVertexFormatManager().ClearDeclarations();
        GLESDeviceTest::TearDown();
    }
    template <class T> T* Find(const char* gameObjectName)
    {
        for (Object* object : m_Loaded)
            if (object->IsDerivedFrom(T::kClassID))
            {
                T* component = static_cast<T*>(object);
                if (component->GetGameObjectPtr() != nullptr &&
                    std::string(component->GetGameObjectPtr()->GetName()) == gameObjectName)
                    return component;
            }
        return nullptr;
    }
    // Draws the renderer's first material pass into a cleared 64 x 64 target; the centre pixel.
    std::vector<int> DrawCentre(Renderer& renderer, const ColorRGBAf& clear)
    {
        RenderTexture* target = GetTempRenderTexturePool()->GetTempBuffer(64, 64, kDepthFormat24, kRTFormatARGB32);
        EXPECT_NE(target, nullptr);
        if (target == nullptr || !RenderTexture::SetActive(target))
            return {};
        device->Clear(kGfxClearAll, clear, 1.0f, 0);
        Material* material = renderer.GetMaterialReference(0).Get();
        EXPECT_NE(material, nullptr);
        if (material == nullptr)
            return {};
        const ChannelAssigns* channels = material->SetPass(0, GetGlobalShaderState());
        EXPECT_NE(channels, nullptr);
        if (channels == nullptr)
            return {};
        device->SetWorldMatrix(Matrix4x4f::identity);
        renderer.Render(0, *channels);
        const std::vector<uint8_t> pixels = ReadPixels(64, 64);
        GetTempRenderTexturePool()->ReleaseTempBuffer(target);
        if (pixels.size() != size_t(64 * 64 * 4))
            return {};
        const uint8_t* centre = &pixels[size_t(32 * 64 + 32) * 4];
        return {centre[0], centre[1], centre[2]};
    }
    static void ExpectNear(const std::vector<int>& got, const std::vector<int>& expected)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (size_t c = 0; c < got.size(); ++c)
            EXPECT_LE(std::abs(got[c] - expected[c]), 1) << "component " << c << " is " << got[c];
    }

    std::vector<Object*> m_Loaded;
    std::string m_Path;

private:
    bool m_OwnsPersistentManager = false;
};

TEST_F(RendererPictureTest, TheMeshRendererDrawsItsGreenQuad)
{
    LogCapture log;
    MeshRenderer* renderer = Find<MeshRenderer>(kRendererLevelQuadName);
    ASSERT_NE(renderer, nullptr) << log.console;
    ASSERT_NE(renderer->GetCachedMesh(), nullptr) << log.console;
    ExpectNear(DrawCentre(*renderer, ColorRGBAf(0, 0, 0, 1)), {0, 255, 0});
}

TEST_F(RendererPictureTest, TheSpriteRendererDrawsItsRedSpriteAndItsTint)
{
    LogCapture log;
    SpriteRenderer* renderer = Find<SpriteRenderer>(kRendererLevelSpriteName);
    ASSERT_NE(renderer, nullptr) << log.console;
    ASSERT_NE(renderer->GetSprite().Get(), nullptr) << log.console;
    ExpectNear(DrawCentre(*renderer, ColorRGBAf(0, 0, 0, 1)), {255, 0, 0});
    renderer->SetColor(ColorRGBAf(1, 1, 1, 0.5f));
    ExpectNear(DrawCentre(*renderer, ColorRGBAf(0, 0, 0, 1)), {128, 0, 0});
}
} // namespace
