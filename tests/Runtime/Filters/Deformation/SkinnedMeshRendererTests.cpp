#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/IPhysics.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Deformation/SkinJob.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/Core/Jobs/ScopedJobQueue.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class SkinnedMeshRendererTest : public RendererTest
{
protected:
    // Three vertices at (i, 0, 0), one triangle; vertex i follows bone i % 2 fully.
    Mesh& SkinnedMesh(int bindPoses)
    {
        Object* object = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
        Keep(object);
        Mesh& mesh = *static_cast<Mesh*>(object);
        const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)};
        mesh.SetVertices(positions, 3);
        mesh.SetSubMeshCount(1, false);
        const uint16_t indices[3] = {0, 1, 2};
        mesh.SetIndices(indices, 3, 0, kMeshTopologyTriangles, kMeshIndices16Bit);
        BoneInfluence skin[3];
        for (int i = 0; i < 3; ++i)
        {
            skin[i].weight[0] = 1;
            skin[i].boneIndex[0] = i % 2;
        }
        mesh.SetBoneWeights(skin, 3);
        std::vector<Matrix4x4f> poses(static_cast<size_t>(bindPoses));
        for (Matrix4x4f& pose : poses)
            pose.SetIdentity();
        mesh.SetBindposes(poses.data(), uint32_t(poses.size()));
        return mesh;
    }
    Transform& Bone(const char* name, const Vector3f& position)
    {
        Transform& t = Get<Transform>(NewGameObject(name, nullptr));
        t.SetPosition(position);
        return t;
    }
    void TearDown() override
    {
        for (SkinnedMeshRenderer* r : m_Renderers)
            delete r;
        RendererTest::TearDown();
    }
    SkinnedMeshRenderer& NewRenderer(Mesh& mesh)
    {
        Transform& own = Get<Transform>(NewGameObject("Skinned", nullptr));
        SkinnedMeshRenderer* r = new SkinnedMeshRenderer(own);
        r->SetMesh(PPtr<Mesh>(&mesh));
        m_Renderers.push_back(r);
        return *r;
    }
    float OutputX(const SkinnedMeshRenderer& r, int vertex, int component = 0)
    {
        float value;
        std::memcpy(&value, r.GetCPUOutput().data() + size_t(vertex) * 12 + size_t(component) * 4, 4);
        return value;
    }

    ScopedJobQueue m_Queue{2};
    std::vector<SkinnedMeshRenderer*> m_Renderers;
};

TEST_F(SkinnedMeshRendererTest, ClothPassSkinsIntoTheCPUOutputWithTheBones)
{
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    const PPtr<Transform> bones[2] = {PPtr<Transform>(&Bone("B0", Vector3f(0, 10, 0))),
                                      PPtr<Transform>(&Bone("B1", Vector3f(0, 0, 5)))};
    r.SetBones(bones, 2);
    int cloth = 0;
    r.SetCloth(&cloth);
    r.AddToSkinnedList();
    // The normal pass leaves renderers that feed a cloth alone.
    dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, &prepared);
    EXPECT_TRUE(prepared.empty());
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &prepared);
    ASSERT_EQ(prepared.size(), 1u);
    ASSERT_EQ(r.GetCPUOutput().size(), 36u);
    EXPECT_FLOAT_EQ(OutputX(r, 0, 1), 10.0f);
    EXPECT_FLOAT_EQ(OutputX(r, 1, 0), 1.0f);
    EXPECT_FLOAT_EQ(OutputX(r, 1, 2), 5.0f);
    EXPECT_FLOAT_EQ(OutputX(r, 2, 0), 2.0f);
    EXPECT_FLOAT_EQ(OutputX(r, 2, 1), 10.0f);
    r.RemoveFromSkinnedList();
}

namespace
{
// A physics module with one cloth: it takes the skinned vertices and answers the world box its
// simulation ended with, or none.
class ClothPhysics : public IPhysics
{
public:
    KitMesh* CreateKitMeshFromMesh(Mesh&, bool, const Matrix4x4f&, int) override { return nullptr; }
    void ReleaseTriangleMesh(KitMesh*) override {}
    void ReleaseConvexMesh(KitMesh*) override {}
    void UpdateSkinnedCloth(void* cloth, const void* positions, const void*, int stride, bool, int) override
    {
        updatedCloth = cloth;
        std::memcpy(&lastVertex, static_cast<const uint8_t*>(positions) + 2 * stride, sizeof(lastVertex));
    }
    bool GetClothWorldBounds(void* cloth, Vector3f& center, Vector3f& extents) override
    {
        if (!hasBounds || cloth != updatedCloth)
            return false;
        center = Vector3f(10, 2, 0);
        extents = Vector3f(1, 3, 1);
        return true;
    }
    bool hasBounds = true;
    void* updatedCloth = nullptr;
    Vector3f lastVertex = Vector3f(0, 0, 0);
};
} // namespace

// The physics module's cloth step: the cloth pass hands each cloth its skinned vertices, then
// the renderer's box becomes the cloth's world box in the root bone's space.
TEST_F(SkinnedMeshRendererTest, ClothOutputTakesTheClothsBoxIntoTheRootBonesSpace)
{
    const struct
    {
        bool hasBounds;
        Vector3f center, extents;
    } cases[] = {
        // Root bone at (4, 0, 0) scaled 2 along x.
        {true, Vector3f(3, 2, 0), Vector3f(0.5f, 3, 1)},
        // No box known: the renderer keeps the one it had.
        {false, Vector3f(7, 7, 7), Vector3f(1, 1, 1)},
    };
    for (const auto& c : cases)
    {
        ClothPhysics physics;
        physics.hasBounds = c.hasBounds;
        SetPhysicsInterface(&physics);
        Mesh& mesh = SkinnedMesh(2);
        SkinnedMeshRenderer& r = NewRenderer(mesh);
        Transform& root = Bone("Root", Vector3f(4, 0, 0));
        root.SetLocalScale(Vector3f(2, 1, 1));
        r.SetRootBone(root.GetInstanceID());
        int cloth = 0;
        r.SetCloth(&cloth);
        r.SetLocalAABB(AABB(Vector3f(7, 7, 7), Vector3f(1, 1, 1)));
        r.AddToSkinnedList();
        dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(false, &prepared);
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(physics.updatedCloth, &cloth);
        // Unskinned with a cloth: the vertices carried by the root's world scale.
        EXPECT_FLOAT_EQ(physics.lastVertex.x, 4.0f);
        r.SetLocalAABBDirty();
        SkinnedMeshRenderer::UpdateClothOutput(prepared);
        EXPECT_FALSE(r.IsLocalAABBDirty());
        EXPECT_EQ(r.GetBoundsChangeCount(), 1);
        const AABB& box = r.GetLocalAABB();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(box.m_Center[axis], c.center[axis], 1e-5f) << c.hasBounds << axis;
            EXPECT_NEAR(box.m_Extent[axis], c.extents[axis], 1e-5f) << c.hasBounds << axis;
        }
        r.RemoveFromSkinnedList();
        SetPhysicsInterface(nullptr);
    }
}

TEST_F(SkinnedMeshRendererTest, BoneIndexBeyondTheBindPosesIsRefused)
{
    SkinnedMeshRenderer& withThree = NewRenderer(SkinnedMesh(1));
    LogCapture log;
    EXPECT_EQ(SkinnedMeshRenderer::PrepareSkin(withThree, SkinnedMeshRenderer::kPrepareCPUOutput, nullptr), nullptr);
    EXPECT_TRUE(log.Contains("Bone influences do not match bones."));
}

TEST_F(SkinnedMeshRendererTest, ActiveChannelsEndAtTheLastWeightAboveTheThreshold)
{
    Mesh& mesh = SkinnedMesh(2);
    BlendShapeData& shapes = mesh.GetWriteBlendShapeData();
    shapes.channels.resize(3);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    r.SetBlendShapeChannelCount(3);
    struct Case
    {
        float weights[3];
        int active;
    };
    const Case cases[] = {{{0.5f, 0, 0.00005f}, 1}, {{0, 0, 0}, 0}, {{0, 0, 0.2f}, 3}};
    for (const Case& c : cases)
    {
        for (int i = 0; i < 3; ++i)
            r.SetBlendShapeWeight(i, c.weights[i]);
        SkinJob* job = SkinnedMeshRenderer::PrepareSkin(r, SkinnedMeshRenderer::kPrepareCPUOutput, nullptr);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->channelCount, c.active);
        // No bones resolve for the renderer: the blend shapes still apply, unskinned.
        EXPECT_EQ(job->boneCount, 0);
        FreeSkinJob(job);
    }
}

TEST_F(SkinnedMeshRendererTest, WeightIndexOutsideTheChannelsLogs)
{
    SkinnedMeshRenderer& r = NewRenderer(SkinnedMesh(2));
    r.SetBlendShapeChannelCount(2);
    r.SetBlendShapeWeight(1, 30);
    EXPECT_EQ(r.GetBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(r.GetBlendShapeWeight(1), 30.0f);
    LogCapture log;
    r.SetBlendShapeWeight(2, 1);
    EXPECT_TRUE(log.Contains("Array index (2) is out of bounds (size=2)"));
}

TEST_F(SkinnedMeshRendererTest, WithoutBonesOrAnimatorTheMeshIsCopied)
{
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    SkinJob* job = SkinnedMeshRenderer::PrepareSkin(r, SkinnedMeshRenderer::kPrepareCPUOutput, nullptr);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->boneCount, 0);
    EXPECT_FALSE(job->hasMatrix);
    SkinJob::Execute(*job);
    FreeSkinJob(job);
    EXPECT_FLOAT_EQ(OutputX(r, 2, 0), 2.0f);
}

TEST_F(SkinnedMeshRendererTest, NormalPassMakesTheOutputBufferForTheMesh)
{
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    const PPtr<Transform> bones[2] = {PPtr<Transform>(&Bone("B0", Vector3f(0, 1, 0))),
                                      PPtr<Transform>(&Bone("B1", Vector3f(0, 0, 1)))};
    r.SetBones(bones, 2);
    r.AddToSkinnedList();
    dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, &prepared);
    ASSERT_EQ(prepared.size(), 1u);
    ASSERT_NE(r.GetOutputVertexBuffer(), nullptr);
    // A second frame reuses it.
    VertexBuffer* first = r.GetOutputVertexBuffer();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(r.GetOutputVertexBuffer(), first);
    r.RemoveFromSkinnedList();
}

TEST_F(SkinnedMeshRendererTest, ACPUJobHoldsTheMeshDataUntilItIsFreed)
{
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    const PPtr<Transform> bones[2] = {PPtr<Transform>(&Bone("B0", Vector3f(0, 1, 0))),
                                      PPtr<Transform>(&Bone("B1", Vector3f(0, 0, 1)))};
    r.SetBones(bones, 2);
    SkinJob* job = SkinnedMeshRenderer::PrepareSkin(r, SkinnedMeshRenderer::kPrepareMayUseGPU, nullptr);
    ASSERT_NE(job, nullptr);
    ASSERT_NE(r.GetOutputVertexBuffer(), nullptr);
    GfxBufferFillRequest descriptors[1];
    int count = 0;
    SkinnedMeshRenderer::ExecuteSkin(r, job, false, *device, descriptors, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(descriptors[0].jobData, job);
    EXPECT_EQ(descriptors[0].buffer, r.GetOutputVertexBuffer());
    EXPECT_EQ(descriptors[0].size, 36u);
    // The render thread may run the job after the mesh changed: it reads its own version.
    EXPECT_EQ(mesh.GetSharedData().GetRefCount(), 2);
    FreeSkinJob(job);
    EXPECT_EQ(mesh.GetSharedData().GetRefCount(), 1);
}

TEST_F(SkinnedMeshRendererTest, AGPUJobPosesTheBufferAndSkinsOnTheDevice)
{
    struct Restore
    {
        GraphicsCaps caps = GetGraphicsCaps();
        ~Restore()
        {
            GetGraphicsCaps() = caps;
            SkinnedMeshRenderer::SetPlayerGPUSkinning(false);
        }
    } restore;
    GetGraphicsCaps().hasGPUSkinning = true;
    SkinnedMeshRenderer::SetPlayerGPUSkinning(true);
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& r = NewRenderer(mesh);
    const PPtr<Transform> bones[2] = {PPtr<Transform>(&Bone("B0", Vector3f(0, 1, 0))),
                                      PPtr<Transform>(&Bone("B1", Vector3f(0, 0, 1)))};
    r.SetBones(bones, 2);
    int pose = 0;
    r.SetGPUSkinPoseBuffer(reinterpret_cast<GPUSkinPoseBuffer*>(&pose));
    r.AddToSkinnedList();
    const int skinnedBefore = device->GetFrameStats().GetSkinnedMeshCount();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
    EXPECT_EQ(device->posedBones, std::vector<int>{2});
    ASSERT_EQ(device->gpuSkins.size(), 1u);
    EXPECT_EQ(device->gpuSkins[0].first, r.GetOutputVertexBuffer());
    EXPECT_EQ(device->gpuSkins[0].second, 3);
    EXPECT_EQ(device->GetFrameStats().GetSkinnedMeshCount(), skinnedBefore + 1);
    r.RemoveFromSkinnedList();
    r.SetGPUSkinPoseBuffer(nullptr);
}

TEST_F(SkinnedMeshRendererTest, TheListKeepsJoiningOrder)
{
    Mesh& mesh = SkinnedMesh(2);
    SkinnedMeshRenderer& a = NewRenderer(mesh);
    SkinnedMeshRenderer& b = NewRenderer(mesh);
    SkinnedMeshRenderer& c = NewRenderer(mesh);
    a.AddToSkinnedList();
    b.AddToSkinnedList();
    c.AddToSkinnedList();
    b.RemoveFromSkinnedList();
    b.AddToSkinnedList();
    dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, &prepared);
    ASSERT_EQ(prepared.size(), 3u);
    EXPECT_EQ(prepared[0], &a);
    EXPECT_EQ(prepared[1], &c);
    EXPECT_EQ(prepared[2], &b);
    a.RemoveFromSkinnedList();
    EXPECT_FALSE(a.IsInSkinnedList());
    // Destruction leaves the list too (TearDown deletes c and b while listed).
}
} // namespace
