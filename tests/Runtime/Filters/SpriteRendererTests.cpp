// Sprite renderers: tint bytes in both colour spaces, batch splitting at 2048 indices, the
// index check of stored sprites, defaults, and batched draws on the recording device.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
TEST(SpriteTint, BytesInGammaAndLinearSpace)
{
    struct Case
    {
        ColorRGBAf color;
        bool linear;
        ColorRGBA32 bytes;
    } cases[] = {
        {ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f), false, ColorRGBA32(255, 128, 0, 255)},
        {ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f), true, ColorRGBA32(255, 55, 0, 255)},
        {ColorRGBAf(2.0f, -1.0f, 0.02f, 0.5f), false, ColorRGBA32(255, 0, 5, 128)},
        // Alpha is never converted.
        {ColorRGBAf(0.0f, 0.0f, 0.0f, 0.5f), true, ColorRGBA32(0, 0, 0, 128)},
        // A stored NaN tints as 0 in either space.
        {ColorRGBAf(std::nanf(""), 1.0f, 0.0f, std::nanf("")), false, ColorRGBA32(0, 255, 0, 0)},
        {ColorRGBAf(std::nanf(""), 1.0f, 0.0f, 1.0f), true, ColorRGBA32(0, 255, 0, 255)},
    };
    for (const Case& c : cases)
    {
        const ColorRGBA32 bytes = ComputeSpriteTintBytes(c.color, c.linear);
        EXPECT_EQ(bytes.GetUInt32(), c.bytes.GetUInt32())
            << int(bytes.r) << " " << int(bytes.g) << " " << int(bytes.b) << " " << int(bytes.a);
    }
}

TEST(SpriteBatches, SplitAt2048Indices)
{
    struct Case
    {
        std::vector<uint32_t> indices;
        std::vector<uint32_t> batchIndices;
    } cases[] = {
        {{600, 600, 900}, {1200, 900}},
        {{3000}, {3000}},
        {{600, 3000, 600}, {600, 3000, 600}},
        {{1024, 1024, 1}, {2048, 1}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<uint32_t> vertices(c.indices.size(), 4);
        dynamic_array<SpriteBatchRange> batches(kMemTempAlloc);
        SplitSpriteBatches(c.indices.data(), vertices.data(), int(c.indices.size()), batches);
        std::vector<uint32_t> got;
        for (const SpriteBatchRange& batch : batches)
            got.push_back(batch.indices);
        EXPECT_EQ(got, c.batchIndices);
    }
}

class SpriteRendererTest : public RendererTest
{
protected:
    // A sprite of `indexCount` indices over `vertexCount` vertices, each index `index % vertexCount`
    // unless a bad index is asked for.
    Sprite& NewSprite(uint32_t indexCount, uint32_t vertexCount, int badIndex = -1)
    {
        Sprite& sprite = *static_cast<Sprite*>(
            Keep(Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default)));
        SpriteRenderData& data = sprite.GetRenderDataForEdit();
        for (uint32_t i = 0; i < vertexCount; ++i)
        {
            SpriteVertex vertex;
            vertex.pos = Vector3f(float(i), 0, 0);
            vertex.uv = Vector2f(0, 0);
            data.vertices.push_back(vertex);
        }
        for (uint32_t i = 0; i < indexCount; ++i)
            data.indices.push_back(uint16_t(i % vertexCount));
        if (badIndex >= 0)
            data.indices[0] = uint16_t(badIndex);
        return sprite;
    }
    SpriteRenderer& NewSpriteRenderer(Sprite& sprite)
    {
        SpriteRenderer& renderer = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
        renderer.SetSprite(PPtr<Sprite>(&sprite));
        return renderer;
    }
};

TEST_F(SpriteRendererTest, DefaultsOfANewSpriteRenderer)
{
    SpriteRenderer& renderer = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
    EXPECT_EQ(renderer.GetCastShadows(), 0);
    EXPECT_FALSE(renderer.GetReceiveShadows());
    EXPECT_EQ(renderer.GetColor(), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetRendererType(), kRendererSprite);
}

TEST_F(SpriteRendererTest, RenderCountsOfASprite)
{
    SpriteRenderer& renderer = NewSpriteRenderer(NewSprite(6, 4));
    uint32_t indices = 0, vertices = 0;
    EXPECT_TRUE(renderer.GetRenderCounts(indices, vertices));
    EXPECT_EQ(indices, 6u);
    EXPECT_EQ(vertices, 4u);
}

TEST_F(SpriteRendererTest, IndicesBeyondTheVerticesAreRefusedBeforeAnyBuffer)
{
    SpriteRenderer& renderer = NewSpriteRenderer(NewSprite(6, 4, 4));
    LogCapture log;
    uint32_t indices = 1, vertices = 1;
    EXPECT_FALSE(renderer.GetRenderCounts(indices, vertices));
    EXPECT_EQ(indices, 0u);
    EXPECT_EQ(log.messages.size(), 1u);
    ChannelAssigns channels;
    renderer.Render(0, channels);
    RendererBatchNode node;
    node.renderer = &renderer;
    renderer.RenderBatch(&node, 1, true, channels);
    EXPECT_TRUE(device->batchIndexCounts.empty());
    // Reported once, not every frame.
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(SpriteRendererTest, ARunOfSpritesIsDrawnInBatchesOfAtMost2048Indices)
{
    std::vector<RendererBatchNode> nodes;
    for (uint32_t count : {600u, 600u, 900u, 3000u})
    {
        RendererBatchNode node;
        node.renderer = &NewSpriteRenderer(NewSprite(count, 300));
        nodes.push_back(node);
    }
    // A node without a sprite adds nothing.
    RendererBatchNode empty;
    empty.renderer = &Get<SpriteRenderer>(NewGameObject("E", "SpriteRenderer"));
    nodes.insert(nodes.begin() + 1, empty);
    ChannelAssigns channels;
    nodes[0].renderer->RenderBatch(nodes.data(), int(nodes.size()), true, channels);
    EXPECT_EQ(device->batchIndexCounts, (std::vector<uint32_t>{1200, 900, 3000}));
    Sprite* first = static_cast<SpriteRenderer*>(nodes[0].renderer)->GetSprite().Get();
    EXPECT_TRUE(first->IsRenderFencePending());
    // Each batch is followed by the fence its sprites wait for.
    EXPECT_EQ(device->fencesInserted, 3);
}

TEST_F(SpriteRendererTest, TheSpriteTextureReachesTheDeviceThroughTheRenderersProperties)
{
    Texture2D& texture = *static_cast<Texture2D*>(
        Keep(Object::Produce(ClassID(Texture2D), 0, kMemBaseObject, ObjectCreationMode::Default)));
    ASSERT_TRUE(texture.InitTexture(8, 4, kTexFormatARGB32, 0));
    Sprite& sprite = NewSprite(3, 3);
    sprite.GetRenderDataForEdit().texture = PPtr<Texture2D>(&texture);
    SpriteRenderer& renderer = NewSpriteRenderer(sprite);
    const ShaderPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    const int32_t mainTex = PropertyNameToIndex("_MainTex");
    const ShaderPropertyDescriptor* textureProperty = nullptr;
    for (const ShaderPropertyDescriptor& descriptor : block->GetDescriptors())
        if (descriptor.name == mainTex)
            textureProperty = &descriptor;
    ASSERT_NE(textureProperty, nullptr);
    EXPECT_EQ(textureProperty->textureDimension, kTexDim2D);
    EXPECT_EQ(PropertyValueAsTextureID(block->GetValues()[size_t(textureProperty->offset)]), texture.GetTextureID());
    const float* texel = block->FindVector(PropertyNameToIndex("_MainTex_TexelSize"));
    ASSERT_NE(texel, nullptr);
    EXPECT_FLOAT_EQ(texel[0], texture.GetTexelSizeX());
    EXPECT_FLOAT_EQ(texel[1], texture.GetTexelSizeY());
    EXPECT_FLOAT_EQ(texel[2], 8.0f);
    EXPECT_FLOAT_EQ(texel[3], 4.0f);

    // Both draw paths hand the block to the device: once a sprite, once a batch.
    device->dynamicChunks = true;
    ChannelAssigns channels;
    const int before = device->propertyBlocksSet;
    renderer.Render(0, channels);
    EXPECT_EQ(device->propertyBlocksSet, before + 1);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].indexCount, 3u);
    RendererBatchNode nodes[2];
    nodes[0].renderer = &renderer;
    nodes[1].renderer = &NewSpriteRenderer(sprite);
    renderer.RenderBatch(nodes, 2, true, channels);
    EXPECT_EQ(device->propertyBlocksSet, before + 2);
}

TEST_F(SpriteRendererTest, TheSameSpriteAgainLeavesTheBoundsAndALoadMarksThem)
{
    Sprite& sprite = NewSprite(3, 3);
    SpriteRenderer& renderer = NewSpriteRenderer(sprite);
    renderer.GetWorldAABB();
    EXPECT_FALSE(renderer.IsBoundsDirty());
    renderer.SetSprite(PPtr<Sprite>(&sprite));
    EXPECT_FALSE(renderer.IsBoundsDirty());
    // A load marks them again.
    renderer.AfterLoad(AfterLoadMode::LoadedFromFile);
    EXPECT_TRUE(renderer.IsBoundsDirty());
}

// A rectangle transform added beside the renderer takes the sprite's size in units and puts
// its pivot where the sprite's origin is.
TEST_F(SpriteRendererTest, ARectTransformAddedBesideFitsToTheSprite)
{
    struct Case
    {
        const char* name;
        bool withSprite;
        Vector2f offset;
        Vector2f sizeDelta;
        Vector2f pivot;
    };
    const Case cases[] = {
        {"no sprite", false, Vector2f(0, 0), Vector2f(1, 1), Vector2f(0.5f, 0.5f)},
        {"centred", true, Vector2f(0, 0), Vector2f(2, 1), Vector2f(0.5f, 0.5f)},
        {"origin at the upper right", true, Vector2f(32, 16), Vector2f(2, 1), Vector2f(1, 1)},
    };
    for (const Case& c : cases)
    {
        Orvex::GameObject* go = nullptr;
        if (c.withSprite)
        {
            Sprite& sprite = NewSprite(6, 4);
            sprite.SetRect(Rectf(0, 0, 64, 32));
            sprite.SetPixelsToUnits(32);
            sprite.SetOffset(c.offset);
            go = NewSpriteRenderer(sprite).GetGameObjectPtr();
        }
        else
        {
            go = &NewGameObject("E", "SpriteRenderer");
        }
        std::string error;
        ASSERT_NE(nullptr, AddComponentByName(*go, "RectTransform", &error)) << error;
        RectTransform* rect = AsRectTransform(go->GetTransformPtr());
        ASSERT_NE(nullptr, rect) << c.name;
        EXPECT_NEAR(c.sizeDelta.x, rect->GetSizeDelta().x, 1e-5f) << c.name;
        EXPECT_NEAR(c.sizeDelta.y, rect->GetSizeDelta().y, 1e-5f) << c.name;
        EXPECT_NEAR(c.pivot.x, rect->GetPivot().x, 1e-5f) << c.name;
        EXPECT_NEAR(c.pivot.y, rect->GetPivot().y, 1e-5f) << c.name;
    }
}

// The built-in "Sprites-Default.mat", loaded when engine graphics are up, is what a new sprite
// renderer draws with.
class SpriteDefaultMaterialTest : public SpriteRendererTest
{
protected:
    void SetUp() override
    {
        SpriteRendererTest::SetUp();
        if (GetPersistentManager() == nullptr)
        {
            CreatePersistentManager();
            m_OwnsPersistentManager = true;
        }
        const std::string folder = TestTempFolder("sprite_default_material");
        std::string error;
        ASSERT_TRUE(WriteBuiltinResources(folder, error)) << error;
        GetPersistentManager()->SetPathRemap("library/orvex default resources",
                                             folder + "/" + kBuiltinResourcesFileName);
        GetBuiltinResourceManager().InitializeResources();
    }
    void TearDown() override
    {
        SpriteRendererTest::TearDown();
        GetBuiltinResourceManager().DestroyResources();
        if (m_OwnsPersistentManager)
            DestroyPersistentManager();
    }

private:
    bool m_OwnsPersistentManager = false;
};

TEST_F(SpriteDefaultMaterialTest, GraphicsStartUpLoadsTheMaterialNewRenderersTake)
{
    LogCapture log;
    GetGlobalCallbacks().initializedEngineGraphics.Invoke();
    Material* material = GetDefaultSpriteMaterial();
    ASSERT_NE(material, nullptr) << log.console;
    EXPECT_STREQ(material->GetName(), "Sprites-Default");
    SpriteRenderer& renderer = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
    ASSERT_EQ(renderer.GetMaterialCount(), 1);
    EXPECT_EQ(renderer.GetMaterialReference(0).Get(), material);
    // Once the built-in resources are gone, new renderers start without it.
    GetBuiltinResourceManager().DestroyResources();
    EXPECT_EQ(GetDefaultSpriteMaterial(), nullptr);
}
} // namespace
