// Render queues built from visible nodes: the opaque/transparent split, the distances, shadow-only
// renderers and replacement shaders.
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderQueues.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopTestSupport.h"

namespace
{
const char kPlainShader[] = "Shader \"T/Plain\" { SubShader { Pass { } } }";

class RenderQueuesTest : public RenderLoopTest
{
protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        context.worldToCamera.SetIdentity();
        context.cameraPosition = Vector3f(0, 0, 0);
    }
    CameraRenderLoop context;
};

TEST_F(RenderQueuesTest, CustomQueue2500IsOpaqueAnd2501Transparent)
{
    Shader* shader = MakeShader(kPlainShader);
    ASSERT_TRUE(shader->IsSupported());
    Material* opaque = MakeMaterial(shader);
    Material* transparent = MakeMaterial(shader);
    opaque->SetCustomRenderQueue(2500);
    transparent->SetCustomRenderQueue(2501);
    LoggingRenderer renderer(log, "r");
    renderer.materials = {opaque, transparent};
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 0, -5));
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    ASSERT_EQ(context.opaqueObjects.size(), 1u);
    ASSERT_EQ(context.transparentObjects.size(), 1u);
    EXPECT_EQ(context.opaqueObjects[0].queueIndex, 2500);
    EXPECT_EQ(context.opaqueObjects[0].materialIndex, 0);
    EXPECT_EQ(context.transparentObjects[0].queueIndex, 2501);
    EXPECT_EQ(context.transparentObjects[0].materialIndex, 1);
    EXPECT_EQ(context.transparentObjects[0].subsetIndex, 1);
    EXPECT_EQ(context.transparentObjects[0].node, &node);
    EXPECT_EQ(context.transparentObjects[0].shader, shader);
    EXPECT_EQ(context.transparentObjects[0].GetSubShaderIndex(), -1) << "the forward loop resolves it";
    EXPECT_EQ(context.transparentObjects[0].sortingKey, 0x80008000u);
    EXPECT_FLOAT_EQ(context.transparentObjects[0].viewDepth, 5.0f);
}

TEST_F(RenderQueuesTest, WithoutACustomQueueTheShadersQueueDecides)
{
    Shader* shader = MakeShader("Shader \"T/Late\" { SubShader { Tags { \"Queue\"=\"Transparent\" } Pass { } } }");
    LoggingRenderer renderer(log, "r");
    renderer.materials = {MakeMaterial(shader)};
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 0, 0));
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    ASSERT_EQ(context.transparentObjects.size(), 1u);
    EXPECT_EQ(context.transparentObjects[0].queueIndex, 3000);
}

TEST_F(RenderQueuesTest, ShadowOnlyRenderersMakeNoEntry)
{
    Shader* shader = MakeShader(kPlainShader);
    LoggingRenderer renderer(log, "r");
    renderer.materials = {MakeMaterial(shader)};
    renderer.SetCastShadowsMode(3);
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 0, 0));
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    EXPECT_TRUE(context.opaqueObjects.empty());
    EXPECT_TRUE(context.transparentObjects.empty());
}

TEST_F(RenderQueuesTest, DistancesByProjection)
{
    Shader* shader = MakeShader(kPlainShader);
    LoggingRenderer renderer(log, "r");
    renderer.materials = {MakeMaterial(shader)};
    context.cameraPosition = Vector3f(0, 0, 1);
    // Camera space looks down -z: an object at z -3 is 3 in front of the origin.
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 2, -3));
    context.orthographicSort = false;
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    context.orthographicSort = true;
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    // The renderer's sorting fudge comes off either distance.
    renderer.sortingFudge = 1.5f;
    context.orthographicSort = false;
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    context.orthographicSort = true;
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    ASSERT_EQ(context.opaqueObjects.size(), 4u);
    EXPECT_FLOAT_EQ(context.opaqueObjects[0].distance, -(4.0f + 16.0f)) << "minus the squared distance";
    EXPECT_FLOAT_EQ(context.opaqueObjects[1].distance, -3.0f) << "view-space z";
    EXPECT_FLOAT_EQ(context.opaqueObjects[2].distance, -(4.0f + 16.0f) - 1.5f);
    EXPECT_FLOAT_EQ(context.opaqueObjects[3].distance, -3.0f - 1.5f);
}

TEST_F(RenderQueuesTest, EmptySlotsDrawWithTheBlankMaterial)
{
    Material* blank = GetBlankMaterial();
    if (blank == nullptr)
        GTEST_SKIP() << "no blank material in this process";
    LoggingRenderer renderer(log, "r");
    renderer.materials = {nullptr};
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 0, 0));
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    const size_t entries = context.opaqueObjects.size() + context.transparentObjects.size();
    // The blank material is process-wide and made again on the next request: leave none behind
    // for tests that want it made under their own device and shaders.
    context.opaqueObjects.clear();
    context.transparentObjects.clear();
    DestroySingleObject(blank);
    EXPECT_EQ(entries, 1u);
}

TEST_F(RenderQueuesTest, AReplacementShaderKeepsOnlyMatchingSlots)
{
    const int tag = GetShaderTagID("RenderType");
    Shader* opaqueShader = MakeShader("Shader \"T/O\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } Pass { } } }");
    Shader* cutoutShader = MakeShader("Shader \"T/C\" { SubShader { Tags { \"RenderType\"=\"Cutout\" } Pass { } } }");
    Shader* replacement = MakeShader(
        "Shader \"T/R\" { SubShader { Tags { \"RenderType\"=\"Other\" } Pass { } } "
        "SubShader { Tags { \"RenderType\"=\"Cutout\" \"Queue\"=\"AlphaTest\" } Pass { } } }");
    LoggingRenderer renderer(log, "r");
    renderer.materials = {MakeMaterial(opaqueShader), MakeMaterial(cutoutShader), MakeMaterial(opaqueShader)};
    const VisibleNode node = MakeNode(renderer, Vector3f(0, 0, 0));
    BuildRenderQueues(context, &node, 1, replacement, tag);
    ASSERT_EQ(context.opaqueObjects.size(), 1u);
    const RenderObjectEntry& entry = context.opaqueObjects[0];
    EXPECT_EQ(entry.materialIndex, 1);
    EXPECT_EQ(entry.GetSubShaderIndex(), 1);
    EXPECT_EQ(entry.shader, replacement);
    EXPECT_EQ(entry.queueIndex, 2450) << "the replacement subshader's queue";
    EXPECT_TRUE(context.transparentObjects.empty());
}

TEST_F(RenderQueuesTest, MirroredNodesAndLightmapsAreCarried)
{
    Shader* shader = MakeShader(kPlainShader);
    LoggingRenderer renderer(log, "r");
    renderer.materials = {MakeMaterial(shader)};
    renderer.SetLightmapIndices(2, 5);
    VisibleNode node = MakeNode(renderer, Vector3f(0, 0, 0));
    node.transformInfo.transformType = TransformType(NonUniformScale | OddNegativeScale);
    BuildRenderQueues(context, &node, 1, nullptr, -1);
    ASSERT_EQ(context.opaqueObjects.size(), 1u);
    EXPECT_TRUE(context.opaqueObjects[0].HasOddNegativeScale());
    EXPECT_EQ(context.opaqueObjects[0].lightmapIndices, 2u | (5u << 16));
    EXPECT_TRUE(context.opaqueObjects[0].IsLightmapped());
}

TEST_F(RenderQueuesTest, TheBuiltinTextureTable)
{
    RenderTexture* fake = reinterpret_cast<RenderTexture*>(0x100);
    context.SetBuiltinTexture(3, fake);
    EXPECT_EQ(context.GetBuiltinTexture(3), fake);
    context.SetBuiltinTexture(kBuiltinRenderTextureCount, fake);
    EXPECT_EQ(context.GetBuiltinTexture(kBuiltinRenderTextureCount), nullptr) << "out of range";
    context.SetBuiltinTexture(3, nullptr);
}
} // namespace
