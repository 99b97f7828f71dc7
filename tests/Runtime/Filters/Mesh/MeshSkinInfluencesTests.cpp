#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Filters/Mesh/Mesh.h"
#include "tests/Runtime/Filters/Mesh/MeshTestSupport.h"

namespace
{
BoneInfluence Influence(float w0, float w1, int32_t b0, int32_t b1, int32_t b2 = 0, int32_t b3 = 0)
{
    BoneInfluence influence;
    influence.weight[0] = w0;
    influence.weight[1] = w1;
    influence.boneIndex[0] = b0;
    influence.boneIndex[1] = b1;
    influence.boneIndex[2] = b2;
    influence.boneIndex[3] = b3;
    return influence;
}

class MeshSkinTest : public MeshTest
{
protected:
    Mesh& SkinnedMesh(const std::vector<BoneInfluence>& skin)
    {
        Mesh& mesh = MeshWithVertices(uint32_t(skin.size()));
        EXPECT_TRUE(mesh.SetBoneWeights(skin.data(), uint32_t(skin.size())));
        const int32_t triangle[3] = {0, 1, 2};
        EXPECT_TRUE(mesh.SetIndicesFromScript(triangle, 3, 0, kMeshTopologyTriangles));
        return mesh;
    }
};

TEST_F(MeshSkinTest, TwoBoneInfluencesAreRenormalised)
{
    Mesh& mesh = SkinnedMesh({Influence(0.6f, 0.2f, 1, 2), Influence(0, 0, 0, 0), Influence(1, 0, 3, 0)});
    const uint8_t* two = static_cast<const uint8_t*>(mesh.GetSkinInfluences(2));
    ASSERT_NE(two, nullptr);
    float weights[2];
    int32_t bones[2];
    std::memcpy(weights, two, 8);
    std::memcpy(bones, two + 8, 8);
    EXPECT_FLOAT_EQ(weights[0], 0.75f);
    EXPECT_FLOAT_EQ(weights[1], 0.25f);
    EXPECT_EQ(bones[0], 1);
    EXPECT_EQ(bones[1], 2);
    // Zero weights stay zero rather than dividing by zero.
    std::memcpy(weights, two + 16, 8);
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_EQ(weights[1], 0.0f);

    const uint32_t* one = static_cast<const uint32_t*>(mesh.GetSkinInfluences(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 1u);
    EXPECT_EQ(one[2], 3u);
    EXPECT_EQ(mesh.GetSkinInfluences(4), mesh.GetSkin().data());
    EXPECT_EQ(mesh.GetSkinInfluences(3), nullptr);
    EXPECT_EQ(mesh.GetSkinInfluences(0), nullptr);
}

TEST_F(MeshSkinTest, CachesFollowNewWeights)
{
    Mesh& mesh = SkinnedMesh({Influence(1, 0, 1, 0), Influence(1, 0, 1, 0), Influence(1, 0, 1, 0)});
    ASSERT_EQ(static_cast<const uint32_t*>(mesh.GetSkinInfluences(1))[0], 1u);
    EXPECT_TRUE(mesh.CheckBoneIndicesBelow(2));
    const std::vector<BoneInfluence> moved = {Influence(1, 0, 5, 0), Influence(1, 0, 5, 0), Influence(1, 0, 5, 0)};
    ASSERT_TRUE(mesh.SetBoneWeights(moved.data(), 3));
    EXPECT_EQ(static_cast<const uint32_t*>(mesh.GetSkinInfluences(1))[0], 5u);
    EXPECT_FALSE(mesh.CheckBoneIndicesBelow(2));
}

TEST_F(MeshSkinTest, NoSkinNoInfluences)
{
    Mesh& mesh = MeshWithVertices(3);
    for (int kind : {1, 2, 4})
    {
        EXPECT_EQ(mesh.GetSkinInfluences(kind), nullptr) << kind;
        EXPECT_EQ(mesh.GetSkinWeightBuffer(kind), nullptr) << kind;
    }
}

struct BoneCheckCase
{
    int32_t largest;
    int count;
    bool passes;
};

class BoneIndexCheckTest : public MeshSkinTest, public ::testing::WithParamInterface<BoneCheckCase>
{
};

TEST_P(BoneIndexCheckTest, LargestIndexAgainstBoneCount)
{
    const BoneCheckCase& c = GetParam();
    // The largest index sits in the last slot of the middle vertex, where a weight is zero.
    Mesh& mesh = SkinnedMesh({Influence(1, 0, 0, 1), Influence(1, 0, 0, 0, 0, c.largest), Influence(1, 0, 1, 0)});
    EXPECT_EQ(mesh.CheckBoneIndicesBelow(c.count), c.passes);
    // Cached: the same answer again, and for a larger count.
    EXPECT_EQ(mesh.CheckBoneIndicesBelow(c.count), c.passes);
    EXPECT_EQ(mesh.CheckBoneIndicesBelow(1000), c.largest >= 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, BoneIndexCheckTest,
                         ::testing::Values(BoneCheckCase{3, 3, false}, BoneCheckCase{3, 4, true},
                                           BoneCheckCase{1, 2, true}, BoneCheckCase{-1, 3, false},
                                           BoneCheckCase{-1, 1000, false}));

TEST_F(MeshSkinTest, WeightBufferIsMadeOnceWithTheKindsBytes)
{
    Mesh& mesh = SkinnedMesh({Influence(0.6f, 0.2f, 1, 2), Influence(1, 0, 0, 0), Influence(1, 0, 2, 0)});
    const size_t updatesBefore = device->updates.size();
    VertexBuffer* two = mesh.GetSkinWeightBuffer(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(mesh.GetSkinWeightBuffer(2), two);
    VertexBuffer* four = mesh.GetSkinWeightBuffer(4);
    VertexBuffer* one = mesh.GetSkinWeightBuffer(1);
    ASSERT_NE(four, nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_NE(four, two);
    EXPECT_EQ(mesh.GetSkinWeightBuffer(3), nullptr);
    std::vector<size_t> sizes;
    for (size_t i = updatesBefore; i < device->updates.size(); ++i)
    {
        const RecordingMeshDevice::Update& update = device->updates[i];
        if (update.buffer == two || update.buffer == four || update.buffer == one)
            sizes.push_back(update.bytes.size());
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{48, 96, 12}));
    mesh.ClearSkinCaches();
    EXPECT_GE(device->deletedBuffers, 3);
}
} // namespace
