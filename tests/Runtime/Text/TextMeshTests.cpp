#include <gtest/gtest.h>
#include <string>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Text/TextTestFont.h"

using TextRenderingPrivate::Font;
using TextRenderingPrivate::TextMesh;

namespace
{
class TextMeshTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CameraTestObjects::SetUpSuite();
        // The table may have been built by an earlier suite, before the text mesh's handler.
        TextMesh::InitializeClass();
        BuildMessageHandlerTable();
    }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        environment.Begin();
        TextMesh::InitializeClass();
        font = NewTestFont(16);
    }
    void TearDown() override
    {
        for (Orvex::GameObject* object : gameObjects)
            DestroyObjectImmediate(object);
        TextMeshCache::Flush();
        DestroyTestFont(font);
        environment.End();
    }
    TextMesh& NewTextMesh(bool withRenderer)
    {
        Orvex::GameObject& object = withRenderer
                                        ? CreateGameObjectWithComponents("Text", "Transform", "TextMesh", "MeshRenderer", nullptr)
                                        : CreateGameObjectWithComponents("Text", "Transform", "TextMesh", nullptr);
        gameObjects.push_back(&object);
        TextMesh& mesh = *static_cast<TextMesh*>(object.GetComponentByClassID(ClassID(TextMesh)));
        mesh.SetFont(font);
        return mesh;
    }

    TextTestEnvironment environment;
    Font* font = nullptr;
    std::vector<Orvex::GameObject*> gameObjects;
};

TEST_F(TextMeshTest, SameTextTwiceRebuildsOnce)
{
    TextMesh& text = NewTextMesh(false);
    const int before = text.GetRebuildCount();
    text.SetText("Ab");
    text.SetText("Ab");
    EXPECT_EQ(before + 1, text.GetRebuildCount());
    ColorRGBA32 color = text.GetColor();
    text.SetColor(color);
    EXPECT_EQ(before + 1, text.GetRebuildCount());
    color.a = 128;
    text.SetColor(color);
    EXPECT_EQ(before + 2, text.GetRebuildCount());
    ASSERT_NE(nullptr, text.GetMesh());
    EXPECT_EQ(12u, text.GetMesh()->GetVertexCount());
}

TEST_F(TextMeshTest, MeshIsScaledByTheFontPixelScaleAndFlipped)
{
    TextMesh& text = NewTextMesh(false);
    text.SetCharacterSize(1.0f);
    text.SetText("A");
    const float s = font->GetPixelScale();
    const AABB& bounds = text.GetMesh()->GetBounds();
    const float advance = ReferenceGlyphOf('A', 16).advance;
    EXPECT_NEAR(advance * s / 2.0f, bounds.m_Extent.x, 1e-4f);
    // y is flipped: the text hangs below its origin.
    EXPECT_LT(bounds.m_Center.y, 0.0f);
}

TEST_F(TextMeshTest, RendererGetsTheMeshAndTheFontMaterial)
{
    TextMesh& text = NewTextMesh(true);
    text.SetText("Ab");
    MeshRenderer* renderer =
        static_cast<MeshRenderer*>(text.GetGameObject().GetComponentByClassID(ClassID(MeshRenderer)));
    ASSERT_NE(nullptr, renderer);
    EXPECT_EQ(text.GetMesh()->GetInstanceID(), renderer->GetMeshReference().GetInstanceID());
    // An empty slot takes the font's material itself, not a copy made for the renderer.
    renderer->SetMaterialCount(1);
    text.ApplyToMeshRenderer();
    EXPECT_EQ(font->GetMaterial().GetInstanceID(), renderer->GetMaterialReference(0).GetInstanceID());
}
// The renderer a text mesh requires comes in with it and takes the text mesh before any text
// is set.
TEST_F(TextMeshTest, TheRendererAddedWithTheTextMeshTakesItsMesh)
{
    TextMesh& text = NewTextMesh(false);
    MeshRenderer* renderer =
        static_cast<MeshRenderer*>(text.GetGameObject().GetComponentByClassID(ClassID(MeshRenderer)));
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(0, renderer->GetMeshReference().GetInstanceID());
    EXPECT_EQ(text.GetMesh()->GetInstanceID(), renderer->GetMeshReference().GetInstanceID());
}

// A component added later tells the text mesh, which gives the renderer its mesh again.
TEST_F(TextMeshTest, AnAddedComponentGivesTheRendererTheMeshAgain)
{
    TextMesh& text = NewTextMesh(false);
    MeshRenderer* renderer =
        static_cast<MeshRenderer*>(text.GetGameObject().GetComponentByClassID(ClassID(MeshRenderer)));
    ASSERT_NE(nullptr, renderer);
    renderer->SetSharedMesh(PPtr<Mesh>());
    std::string error;
    ASSERT_NE(nullptr, AddComponentByName(text.GetGameObject(), "Camera", &error)) << error;
    EXPECT_EQ(text.GetMesh()->GetInstanceID(), renderer->GetMeshReference().GetInstanceID());
}

// Every rebuild of the font texture drops the uv rectangles the meshes hold: the text meshes
// are laid out again and the cache is emptied, whether a request filled the texture or the
// device asked for all fonts.
TEST_F(TextMeshTest, AFontTextureRebuildLaysTheTextMeshesOutAgain)
{
    TextMesh& text = NewTextMesh(false);
    text.SetText("Ab");
    const struct
    {
        const char* what;
        bool growTexture;
    } cases[] = {{"full texture", true}, {"device hook", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const uint16_t a = 'A';
        ASSERT_TRUE(font->CacheFontForText(&a, 1, 0, 0, {}));
        ASSERT_GT(TextMeshCache::GetEntryCount(), 0u);
        const int before = text.GetRebuildCount();
        if (c.growTexture)
        {
            const int height = font->GetTextureHeight();
            for (uint16_t ch = 'A'; ch <= 'z' && font->GetTextureHeight() == height; ++ch)
                ASSERT_TRUE(font->CacheFontForText(&ch, 1, 64, 0, {}));
            ASSERT_NE(height, font->GetTextureHeight());
        }
        else
            TextRenderingPrivate::RebuildAllDynamicFontTextures();
        EXPECT_EQ(before + 1, text.GetRebuildCount());
        // Only the text mesh's own fresh entry is left.
        EXPECT_EQ(1u, TextMeshCache::GetEntryCount());
    }
}
} // namespace
