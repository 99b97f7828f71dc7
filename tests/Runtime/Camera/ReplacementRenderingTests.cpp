// The replacement-shader and depth-pass loops' collection: which material slots make items,
// the packed sort key and the two orders.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/ReplacementRendering.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"

namespace
{
#define kProps "Properties { _MainTex (\"t\", 2D) = \"white\" {} } "
const char kOpaqueWithCaster[] =
    "Shader \"Test/OpaqueCaster\" { " kProps "SubShader { Tags { \"RenderType\"=\"Opaque\" } "
    "Pass { SetTexture [_MainTex] { combine texture } } Pass { Tags { \"LightMode\"=\"ShadowCaster\" } SetTexture [_MainTex] { combine texture } } } }";
const char kOpaqueWithoutCaster[] =
    "Shader \"Test/OpaqueNoCaster\" { " kProps "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { SetTexture [_MainTex] { combine texture } } } }";
const char kReplacement[] =
    "Shader \"Test/Replacement\" { " kProps "SubShader { Tags { \"RenderType\"=\"Transparent\" } Pass { SetTexture [_MainTex] { combine texture } } } "
    "SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { SetTexture [_MainTex] { combine texture } } } }";
const char kUntagged[] = "Shader \"Test/Untagged\" { " kProps "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }";

// Fixed-function passes are valid only against a real device's capabilities.
class ReplacementRenderingTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        ASSERT_NE(device, nullptr);
        m_Camera.Begin();
    }
    void TearDown() override
    {
        for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
            DestroySingleObject(*it);
        m_Made.clear();
        for (Orvex::GameObject* object : m_Objects)
            DestroyObjectImmediate(object);
        m_Objects.clear();
        m_Camera.End();
        GLESDeviceTest::TearDown();
    }
    Shader* ShaderOf(const char* text)
    {
        Shader* shader = MakeRegisteredShader(text);
        m_Made.push_back(shader);
        return shader;
    }
    Material* MaterialOf(Shader* shader)
    {
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Made.push_back(material);
        return material;
    }
    VisibleNode NodeWithRenderer()
    {
        Orvex::GameObject& object = CreateGameObjectWithComponents("Node", "Transform", "MeshRenderer", nullptr);
        m_Objects.push_back(&object);
        VisibleNode node;
        node.renderer = static_cast<MeshRenderer*>(object.GetComponentByClassID(ClassID(MeshRenderer)));
        return node;
    }

private:
    CameraTestObjects m_Camera;
    std::vector<Object*> m_Made;
    std::vector<Orvex::GameObject*> m_Objects;
};

TEST_F(ReplacementRenderingTest, TheDepthPassTakesOpaqueSlotsWithAShadowCasterOnly)
{
    const VisibleNode node = NodeWithRenderer();
    Material* opaque = MaterialOf(ShaderOf(kOpaqueWithCaster));
    Material* transparent = MaterialOf(ShaderOf(kOpaqueWithCaster));
    transparent->SetCustomRenderQueue(3000);
    Material* noCaster = MaterialOf(ShaderOf(kOpaqueWithoutCaster));
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    AddDepthPassItem(items, node, 0, opaque, nullptr, -1, 5.0f, 0);
    AddDepthPassItem(items, node, 1, transparent, nullptr, -1, 5.0f, 0);
    AddDepthPassItem(items, node, 2, noCaster, nullptr, -1, 5.0f, 0);
    AddDepthPassItem(items, node, 3, nullptr, nullptr, -1, 5.0f, 0);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(0, items[0].materialIndex);
    EXPECT_EQ(opaque->GetShader(), items[0].shader);
}

TEST_F(ReplacementRenderingTest, TheReplacementLoopPicksTheSubshaderByTagAndSkipsMaterialsWithoutOne)
{
    const VisibleNode node = NodeWithRenderer();
    Shader* replacement = ShaderOf(kReplacement);
    const int tag = GetShaderTagID("RenderType");
    dynamic_array<ReplacementDrawItem> items(kMemTempAlloc);
    AddShaderReplacementItem(items, node, 0, MaterialOf(ShaderOf(kOpaqueWithCaster)), replacement, tag, 1.0f, 0);
    // No "RenderType" at all: no subshader of the replacement matches.
    AddShaderReplacementItem(items, node, 1, MaterialOf(ShaderOf(kUntagged)), replacement, tag, 1.0f, 0);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(1, items[0].subShaderIndex);
    EXPECT_EQ(replacement, items[0].shader);
    // An empty slot draws with the blank material, whose shader's tag decides.
    AddShaderReplacementItem(items, node, 2, nullptr, replacement, -1, 1.0f, 0);
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(GetBlankMaterial(), items[1].material);
    EXPECT_EQ(0, items[1].subShaderIndex);
}

TEST(ReplacementSortKey, PacksSubshaderBatchDistanceAndMaterial)
{
    const float distance = 12.5f;
    uint32_t bits;
    std::memcpy(&bits, &distance, sizeof(bits));
    const uint32_t key = MakeReplacementSortKey(3, 0x1A5, distance, 0x2A);
    EXPECT_EQ(3u, key >> 27);
    EXPECT_EQ(0xA5u, (key >> 19) & 0xFF);
    EXPECT_EQ(bits >> 22, (key >> 9) & 0x3FF);
    EXPECT_EQ((0x2Au >> 1) & 31u, (key >> 4) & 31);
    EXPECT_EQ(0u, key & 15);
    // A higher subshader always sorts after, whatever the rest says.
    EXPECT_LT(MakeReplacementSortKey(0, 0xFF, 1e30f, 0x3E), MakeReplacementSortKey(1, 0, 0.0f, 0));
}

TEST(ReplacementSortKey, EqualKeysDrawTheLargerDistanceSortingOrderFirst)
{
    ReplacementDrawItem a, b;
    a.sortingKey = b.sortingKey = 7;
    a.sortKey = b.sortKey = 100;
    a.distanceSortingOrder = 1;
    b.distanceSortingOrder = 4;
    EXPECT_TRUE(CompareReplacementItems(b, a));
    EXPECT_FALSE(CompareReplacementItems(a, b));
    a.sortingKey = 6;
    EXPECT_TRUE(CompareReplacementItems(a, b));
}
} // namespace
