// The particle renderer on a recording device: chunks and their sizes, groups of batched
// renderers, descendants drawn by their ancestor, bounds, the mesh cache and repaired settings.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/ParticleSystem/Renderer/ParticleGeometry.h"
#include "Runtime/ParticleSystem/Renderer/ParticleSystemRenderer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "tests/Runtime/ParticleSystem/ParticleSystemTestSupport.h"
#include "tests/Runtime/ParticleSystem/Renderer/RecordingParticleDevice.h"

namespace
{
class ParticleSystemRendererTest : public ParticleSystemFixture
{
protected:
    // A system with a renderer, holding count particles at the position.
    ParticleSystemRenderer& MakeDrawn(int count, const Vector3f& position = Vector3f(0, 0, 0))
    {
        ParticleSystem& system = MakeSystem();
        system.GetGameObjectPtr()->GetTransformPtr()->SetPosition(position);
        Fill(system, count);
        return *GetParticleSystemRendererOf(system);
    }
    static void Fill(ParticleSystem& system, int count)
    {
        system.GetInitialModule().maxNumParticles = 100000;
        system.GetShapeModule().SetEnabled(false);
        if (count > 0)
            system.Emit(count);
    }
    ParticleSystem& MakeChild(ParticleSystem& parent, int count, bool withRenderer)
    {
        ParticleSystem& child = MakeSystem();
        // Added from code the system came with a renderer of its own.
        if (!withRenderer)
            DestroyObjectImmediate(GetParticleSystemRendererOf(child));
        child.GetGameObjectPtr()->GetTransformPtr()->SetParent(parent.GetGameObjectPtr()->GetTransformPtr());
        // The parent's hierarchy takes it down.
        objects.pop_back();
        Fill(child, count);
        return child;
    }
    static RendererBatchNode Node(ParticleSystemRenderer& renderer)
    {
        RendererBatchNode node;
        node.renderer = &renderer;
        return node;
    }
    static const ParticleQuadVertex* Quads(const RecordedChunk& chunk)
    {
        return reinterpret_cast<const ParticleQuadVertex*>(chunk.vertices.data());
    }

    ScopedRecordingParticleDevice device;
    ChannelAssigns channels;
};

TEST_F(ParticleSystemRendererTest, SixThousandParticlesGoInTwoQuadChunksOfStride52)
{
    ParticleSystemRenderer& renderer = MakeDrawn(6000);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device->SetViewMatrix(view);
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].vertexCount, 21332u);
    EXPECT_EQ(device->draws[1].vertexCount, 2668u);
    for (const RecordedChunk& chunk : device->draws)
    {
        EXPECT_EQ(chunk.stride, 52u);
        EXPECT_EQ(chunk.indexCount, 0u);
        EXPECT_EQ(chunk.topology, kPrimitiveQuads);
        // Quads are in view space: drawn with an identity view, which is put back afterwards.
        EXPECT_TRUE(chunk.viewAtDraw.IsIdentity(0.0f));
    }
    EXPECT_TRUE(CompareApproximately(device->GetViewMatrix(), view, 0.0f));
    // Emitted at the emitter: centred on the view-space origin pushed 10 away.
    const ParticleQuadVertex* quads = Quads(device->draws[1]);
    EXPECT_NEAR((quads[0].position.z + quads[2].position.z) * 0.5f, -10.0f, 1e-4f);
}

TEST_F(ParticleSystemRendererTest, ARefusedChunkSkipsTheParticlesNotYetDrawn)
{
    ParticleSystemRenderer& renderer = MakeDrawn(6000);
    device->refuseFrom = 1;
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertexCount, 21332u);
}

TEST_F(ParticleSystemRendererTest, RunsOfBatchedRenderersAreGroupedBelow5334Particles)
{
    struct Case
    {
        std::vector<int> counts;
        std::vector<uint32_t> vertexCounts;
    };
    const Case cases[] = {
        {{3000, 3000}, {12000, 12000}},
        {{100, 6000, 100}, {400, 21332, 2668, 400}},
        {{2000, 3333, 1}, {21332, 4}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<RendererBatchNode> nodes;
        for (int count : c.counts)
            nodes.push_back(Node(MakeDrawn(count)));
        device->draws.clear();
        nodes[0].renderer->RenderBatch(nodes.data(), int(nodes.size()), true, channels);
        std::vector<uint32_t> got;
        for (const RecordedChunk& chunk : device->draws)
            got.push_back(chunk.vertexCount);
        EXPECT_EQ(got, c.vertexCounts) << c.counts.size() << " renderers from " << c.counts[0];
    }
}

TEST_F(ParticleSystemRendererTest, RenderersWithoutSystemsCountNothingInARun)
{
    ParticleSystemRenderer& a = MakeDrawn(10);
    Orvex::GameObject& bare = CreateGameObjectWithComponents("bare", "ParticleSystemRenderer", nullptr);
    objects.push_back(&bare);
    ParticleSystemRenderer& b = *static_cast<ParticleSystemRenderer*>(
        bare.GetComponentByClassID(ClassID(ParticleSystemRenderer)));
    ParticleSystemRenderer& c = MakeDrawn(20);
    const RendererBatchNode nodes[3] = {Node(a), Node(b), Node(c)};
    a.RenderBatch(nodes, 3, true, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertexCount, 120u);
    EXPECT_EQ(device->GetFrameStats().GetDynamicBatching().objects, 3);
}

TEST_F(ParticleSystemRendererTest, ADescendantWithoutARendererIsDrawnByItsAncestorInWorldSpace)
{
    ParticleSystemRenderer& root = MakeDrawn(10, Vector3f(0, 0, 0));
    ParticleSystem& rootSystem = *GetParticleSystemOf(root);
    ParticleSystem& a = MakeChild(rootSystem, 0, false);
    a.GetGameObjectPtr()->GetTransformPtr()->SetPosition(Vector3f(5, 0, 0));
    Fill(a, 5);
    ParticleSystem& b = MakeChild(rootSystem, 7, true);
    // Below a system with its own renderer nothing reaches the root.
    MakeChild(b, 3, false);
    EXPECT_EQ(ParticleSystemRenderer::CountParticlesToDraw(rootSystem, true), 15u);
    EXPECT_EQ(ParticleSystemRenderer::CountParticlesToDraw(b, true), 10u);
    EXPECT_EQ(ParticleSystemRenderer::CountParticlesToDraw(b, false), 0u);
    root.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    ASSERT_EQ(device->draws[0].vertexCount, 60u);
    // The child's particles were emitted at its own emitter, 5 along x.
    const ParticleQuadVertex* quads = Quads(device->draws[0]);
    const ParticleQuadVertex* last = quads + 4 * 14;
    EXPECT_NEAR((last[0].position.x + last[2].position.x) * 0.5f, 5.0f, 1e-4f);
    EXPECT_NEAR((quads[0].position.x + quads[2].position.x) * 0.5f, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemRendererTest, ARendererWithoutASystemDrawsNothingAndLeavesTheUpdateQueue)
{
    Orvex::GameObject& bare = CreateGameObjectWithComponents("bare", "ParticleSystemRenderer", nullptr);
    objects.push_back(&bare);
    ParticleSystemRenderer& renderer =
        *static_cast<ParticleSystemRenderer*>(bare.GetComponentByClassID(ClassID(ParticleSystemRenderer)));
    renderer.Render(0, channels);
    EXPECT_TRUE(device->draws.empty());
    renderer.SetLocalAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    EXPECT_TRUE(renderer.IsInUpdateList());
    renderer.UpdateRenderer();
    EXPECT_FALSE(renderer.IsInUpdateList());
    EXPECT_FALSE(renderer.HasContent());
    EXPECT_EQ(renderer.GetSceneHandle(), -1);
}

TEST_F(ParticleSystemRendererTest, AFinishedUpdateStoresTheParticleBoundsAndQueuesTheRenderer)
{
    ParticleSystemRenderer& renderer = MakeDrawn(0);
    ParticleSystem& system = *GetParticleSystemOf(renderer);
    system.GetInitialModule().startSize.scalar = 1.0f;
    renderer.SetInUpdateList(false);
    system.GetParticles().Resize(1);
    system.GetParticles().position[0] = Vector3f(1, 2, 3);
    // Measured from the particles, not from the closed form.
    system.GetStateForChange().invalidateProcedural = true;
    system.UpdateBounds();
    system.FinishUpdate();
    Vector3f center, extents;
    renderer.GetLocalAABB(center, extents);
    EXPECT_NEAR(center.x - extents.x, 0.29f, 1e-5f);
    EXPECT_NEAR(center.y + extents.y, 2.71f, 1e-5f);
    EXPECT_NEAR(center.z + extents.z, 3.71f, 1e-5f);
    EXPECT_TRUE(renderer.IsInUpdateList());
    renderer.UpdateRenderer();
    EXPECT_TRUE(renderer.HasContent());
    const AABB before = renderer.GetWorldAABB();
    EXPECT_NEAR(before.m_Center.x + before.m_Extent.x, 1.71f, 1e-5f);
    // The particles moved on: the queued update hands the new box to culling.
    system.GetParticles().position[0] = Vector3f(5, 2, 3);
    system.UpdateBounds();
    system.FinishUpdate();
    renderer.UpdateRenderer();
    const AABB after = renderer.GetWorldAABB();
    EXPECT_NEAR(after.m_Center.x + after.m_Extent.x, 5.71f, 1e-5f);
}

TEST_F(ParticleSystemRendererTest, AWorldSpaceSystemsBoxIsMovedIntoTheRenderersFrame)
{
    ParticleSystemRenderer& renderer = MakeDrawn(0, Vector3f(10, 0, 0));
    ParticleSystem& system = *GetParticleSystemOf(renderer);
    system.GetMainSettings().moveWithTransform = false;
    system.GetStateForChange().boundsMin = Vector3f(9, -1, -1);
    system.GetStateForChange().boundsMax = Vector3f(11, 1, 1);
    Vector3f lo, hi;
    renderer.ComputeParticleBounds(system, lo, hi, true);
    EXPECT_NEAR(lo.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hi.x, 1.0f, 1e-5f);
    renderer.SetLocalAABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    const AABB world = renderer.GetWorldAABBNoScale();
    EXPECT_NEAR(world.m_Center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.m_Extent.x, 1.0f, 1e-5f);
}

TEST_F(ParticleSystemRendererTest, StoredSettingsOutOfRangeAreRepaired)
{
    struct Case
    {
        float maxSize, normal, expectedMaxSize, expectedNormal;
    };
    const Case cases[] = {{-1.0f, 1.5f, 0.0f, 1.0f}, {0.3f, -0.2f, 0.3f, 0.0f}, {std::nanf(""), 0.5f, 0.0f, 0.5f}};
    ParticleSystemRenderer& renderer = MakeDrawn(0);
    for (const Case& c : cases)
    {
        renderer.GetSettingsForChange().maxParticleSize = c.maxSize;
        renderer.GetSettingsForChange().normalDirection = c.normal;
        renderer.CheckConsistency();
        EXPECT_EQ(renderer.GetSettings().maxParticleSize, c.expectedMaxSize);
        EXPECT_EQ(renderer.GetSettings().normalDirection, c.expectedNormal);
    }
    renderer.Reset();
    EXPECT_EQ(renderer.GetSettings().maxParticleSize, 0.5f);
    EXPECT_EQ(renderer.GetSettings().lengthScale, 2.0f);
    EXPECT_EQ(renderer.GetSettings().normalDirection, 1.0f);
    EXPECT_FALSE(renderer.GetSettings().renderMode == kParticleRenderMesh);
    EXPECT_TRUE(renderer.CanBatch());
    renderer.GetSettingsForChange().renderMode = kParticleRenderMesh;
    EXPECT_FALSE(renderer.CanDynamicBatch());
}

TEST_F(ParticleSystemRendererTest, RenderTimeModulesShapeTheDrawnQuadsButNotTheStoredParticles)
{
    ParticleSystemRenderer& renderer = MakeDrawn(1);
    ParticleSystem& system = *GetParticleSystemOf(renderer);
    system.GetParticles().color[0] = ColorRGBA32(200, 100, 0, 255);
    system.GetParticles().size[0] = 2.0f;
    system.GetParticles().rotation[0] = 0.0f;
    system.GetColorModule().SetEnabled(true);
    system.GetColorModule().gradient.maxColor = ColorRGBA32(128, 128, 128, 255);
    system.GetSizeModule().SetEnabled(true);
    system.GetSizeModule().curve.scalar = 0.5f;
    system.GetUVModule().SetEnabled(true);
    system.GetUVModule().tilesX = 4;
    system.GetUVModule().tilesY = 2;
    system.GetUVModule().frameOverTime.scalar = 0.5f;
    renderer.Render(0, channels);
    ASSERT_EQ(device->draws.size(), 1u);
    const ParticleQuadVertex* quads = Quads(device->draws[0]);
    EXPECT_EQ(quads[0].color.r, 100);
    EXPECT_EQ(quads[0].color.g, 50);
    EXPECT_NEAR(quads[1].position.x - quads[0].position.x, 1.0f, 1e-5f);
    // Position 0.5 of a 4 x 2 sheet is frame 4: column 0 of the second row.
    EXPECT_NEAR(quads[0].u, 0.0f, 1e-6f);
    EXPECT_NEAR(quads[0].v, 0.5f, 1e-6f);
    EXPECT_NEAR(quads[0].nextU, 0.25f, 1e-6f);
    EXPECT_EQ(system.GetParticles().color[0].r, 200);
    EXPECT_EQ(system.GetParticles().size[0], 2.0f);
}

TEST_F(ParticleSystemRendererTest, TheStoredFormRoundTripsAndIsRepairedOnRead)
{
    // Free-standing objects: a component read into another game object's component would
    // take the writer's game object.
    auto produce = [] {
        Object* object =
            Object::Produce(ClassID(ParticleSystemRenderer), 0, kMemBaseObject, ObjectCreationMode::Default);
        object->Reset();
        return static_cast<ParticleSystemRenderer*>(object);
    };
    ParticleSystemRenderer& source = *produce();
    ParticleRendererSettings& settings = source.GetSettingsForChange();
    settings.renderMode = kParticleRenderStretch;
    settings.sortMode = kParticleSortOldestFirst;
    settings.maxParticleSize = -1.0f;
    settings.velocityScale = 0.25f;
    settings.lengthScale = 3.0f;
    settings.sortingFudge = 7.0f;
    settings.normalDirection = 1.5f;
    dynamic_array<uint8_t> data(kMemTempAlloc);
    WriteObjectToVector(source, data);
    ParticleSystemRenderer& read = *produce();
    const bool readOK = ReadObjectFromVector(read, data);
    DestroySingleObject(&source);
    ASSERT_TRUE(readOK);
    read.CheckConsistency();
    EXPECT_EQ(read.GetSettings().renderMode, kParticleRenderStretch);
    EXPECT_EQ(read.GetSettings().sortMode, kParticleSortOldestFirst);
    EXPECT_EQ(read.GetSettings().maxParticleSize, 0.0f);
    EXPECT_EQ(read.GetSettings().velocityScale, 0.25f);
    EXPECT_EQ(read.GetSettings().lengthScale, 3.0f);
    EXPECT_EQ(read.GetSortingFudge(), 7.0f);
    EXPECT_EQ(read.GetSettings().normalDirection, 1.0f);
    DestroySingleObject(&read);
}

class ParticleMeshCacheTest : public ParticleSystemRendererTest
{
protected:
    // Meshes tell their users through the message handler table.
    static void SetUpTestSuite()
    {
        Object::InitializeAllClasses();
        s_CreatedHandlers = GetMessageHandlers() == nullptr;
        if (!s_CreatedHandlers)
            return;
        CreateMessageHandlers();
        ParticleSystemRenderer::InitializeClass();
        BuildMessageHandlerTable();
    }
    static void TearDownTestSuite()
    {
        if (s_CreatedHandlers)
            DestroyMessageHandlers();
        s_CreatedHandlers = false;
    }
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
        meshes.clear();
        ParticleSystemRendererTest::TearDown();
    }
    Mesh& NewMesh(int subMeshes, int topology = kMeshTopologyTriangles)
    {
        Mesh* mesh = CreateMeshObject(AfterLoadMode::CreatedFromCode, kMemBaseObject);
        const Vector3f vertices[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
        mesh->SetVertices(vertices, 4);
        mesh->SetSubMeshCount(subMeshes, false);
        const int32_t strip[4] = {0, 1, 3, 2};
        const int32_t triangle[3] = {0, 1, 2};
        for (int i = 0; i < subMeshes; ++i)
        {
            if (topology == kMeshTopologyTriangleStrip)
                EXPECT_TRUE(mesh->SetIndicesFromScript(strip, 4, i, topology));
            else
                EXPECT_TRUE(mesh->SetIndicesFromScript(triangle, 3, i, topology));
        }
        meshes.push_back(mesh);
        return *mesh;
    }
    std::vector<Mesh*> meshes;
    static bool s_CreatedHandlers;
};
bool ParticleMeshCacheTest::s_CreatedHandlers = false;

TEST_F(ParticleMeshCacheTest, UsableMeshesArePackedToTheFrontAndStripsBecomeTriangleLists)
{
    ParticleSystemRenderer& renderer = MakeDrawn(0);
    Mesh& two = NewMesh(2);
    Mesh& strip = NewMesh(1, kMeshTopologyTriangleStrip);
    Mesh& list = NewMesh(1);
    renderer.SetMesh(0, PPtr<Mesh>());
    renderer.SetMesh(1, PPtr<Mesh>(&two));
    renderer.SetMesh(2, PPtr<Mesh>(&strip));
    renderer.SetMesh(3, PPtr<Mesh>(&list));
    renderer.AfterLoad(AfterLoadMode::Default);
    ASSERT_EQ(renderer.GetCachedMeshCount(), 2);
    EXPECT_EQ(renderer.GetCachedMesh(0), &strip);
    EXPECT_EQ(renderer.GetCachedMesh(1), &list);
    EXPECT_EQ(renderer.GetCachedMeshIndices(0).size(), 6u);
    EXPECT_EQ(renderer.GetCachedMeshIndices(1).size(), 3u);
}

TEST_F(ParticleMeshCacheTest, AChangedMeshIsCachedAgainAndADeletedOneLeavesTheCache)
{
    ParticleSystemRenderer& renderer = MakeDrawn(0);
    Mesh& mesh = NewMesh(1);
    renderer.SetMesh(0, PPtr<Mesh>(&mesh));
    renderer.AfterLoad(AfterLoadMode::Default);
    ASSERT_EQ(renderer.GetCachedMeshCount(), 1);
    const int32_t quad[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(mesh.SetIndicesFromScript(quad, 6, 0, kMeshTopologyTriangles));
    ASSERT_EQ(renderer.GetCachedMeshCount(), 1);
    EXPECT_EQ(renderer.GetCachedMeshIndices(0).size(), 6u);
    EXPECT_EQ(renderer.GetCachedMeshIndices(0)[5], 3);
    DestroySingleObject(&mesh);
    meshes.clear();
    EXPECT_EQ(renderer.GetCachedMeshCount(), 0);
}
} // namespace
