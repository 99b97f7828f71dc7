// The avatar asset's stored form: the humanoid test avatar through every reader, a generic
// avatar, and stored avatars whose indices lead outside them, which never load.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"
#include "tests/TestSupport/LogCapture.h"

namespace AvatarAssetTestsFile
{
using namespace strovan::animation;
using strovan::human::HumanDescription;

namespace
{
class AvatarAssetTest : public animtest::ClipTest
{
protected:
    void TearDown() override
    {
        for (Avatar* asset : m_Assets)
            DestroySingleObject(asset);
        m_Assets.clear();
        ClipTest::TearDown();
    }
    Avatar& MakeAsset()
    {
        Avatar* asset = animtest::ProduceObject<Avatar>();
        asset->SetName("figure");
        m_Assets.push_back(asset);
        return *asset;
    }

    static void ExpectSkeletonsEqual(const Skeleton& a, const Skeleton& b)
    {
        ASSERT_EQ(a.m_Count, b.m_Count);
        ASSERT_EQ(a.m_AxesArray.count, b.m_AxesArray.count);
        for (uint32_t i = 0; i < a.m_Count; ++i)
        {
            EXPECT_EQ(a.m_Node.Get()[i].m_ParentId, b.m_Node.Get()[i].m_ParentId);
            EXPECT_EQ(a.m_Node.Get()[i].m_AxesId, b.m_Node.Get()[i].m_AxesId);
            EXPECT_EQ(a.m_ID.Get()[i], b.m_ID.Get()[i]);
        }
        for (uint32_t i = 0; i < a.m_AxesArray.count; ++i)
        {
            EXPECT_EQ(a.m_AxesArray[i].m_LimitMax.z, b.m_AxesArray[i].m_LimitMax.z);
            EXPECT_EQ(a.m_AxesArray[i].m_Length, b.m_AxesArray[i].m_Length);
        }
    }
    static void ExpectSameAvatar(const AvatarConstant& a, const AvatarConstant& b)
    {
        ExpectSkeletonsEqual(*a.m_AvatarSkeleton, *b.m_AvatarSkeleton);
        ASSERT_EQ(a.m_AvatarSkeletonPose->m_Count, b.m_AvatarSkeletonPose->m_Count);
        for (uint32_t i = 0; i < a.m_AvatarSkeletonPose->m_Count; ++i)
        {
            EXPECT_EQ((*a.m_AvatarSkeletonPose)[i].t.x, (*b.m_AvatarSkeletonPose)[i].t.x);
            EXPECT_EQ((*a.m_AvatarSkeletonPose)[i].q.z, (*b.m_AvatarSkeletonPose)[i].q.z);
        }
        ASSERT_FALSE(b.m_Humanoid.IsNull());
        const HumanDescription& ha = *a.m_Humanoid;
        const HumanDescription& hb = *b.m_Humanoid;
        ExpectSkeletonsEqual(ha.GetSkeleton(), hb.GetSkeleton());
        EXPECT_EQ(std::memcmp(ha.m_HumanBoneIndex, hb.m_HumanBoneIndex, sizeof ha.m_HumanBoneIndex), 0);
        EXPECT_EQ(std::memcmp(ha.m_HumanBoneMass, hb.m_HumanBoneMass, sizeof ha.m_HumanBoneMass), 0);
        EXPECT_EQ(std::memcmp(ha.m_LeftHand.m_HandBoneIndex, hb.m_LeftHand.m_HandBoneIndex,
                              sizeof ha.m_LeftHand.m_HandBoneIndex),
                  0);
        EXPECT_EQ(ha.m_Scale, hb.m_Scale);
        EXPECT_EQ(ha.m_FeetSpacing, hb.m_FeetSpacing);
        EXPECT_EQ(ha.m_HasRightHand, hb.m_HasRightHand);
        ASSERT_EQ(a.m_HumanoidToAvatarCount, b.m_HumanoidToAvatarCount);
        for (uint32_t i = 0; i < a.m_HumanoidToAvatarCount; ++i)
            EXPECT_EQ(a.m_HumanoidToAvatarIndex.Get()[i], b.m_HumanoidToAvatarIndex.Get()[i]);
        ASSERT_EQ(a.m_AvatarToHumanoidCount, b.m_AvatarToHumanoidCount);
        for (uint32_t i = 0; i < a.m_AvatarToHumanoidCount; ++i)
            EXPECT_EQ(a.m_AvatarToHumanoidIndex.Get()[i], b.m_AvatarToHumanoidIndex.Get()[i]);
        EXPECT_EQ(a.m_RootMotionNodeIndex, b.m_RootMotionNodeIndex);
    }

    std::vector<Avatar*> m_Assets;
};
} // namespace

TEST_F(AvatarAssetTest, EveryReaderLoadsTheSameHumanoid)
{
    humantest::HumanoidOptions options;
    options.fingers = true;
    humantest::HumanoidAvatar built(options);
    built.Human().m_Scale = 1.5f;
    built.Human().m_FeetSpacing = 0.02f;
    Avatar& source = MakeAsset();
    ASSERT_TRUE(source.SetAvatarConstant(&built.Avatar()));
    source.GetTOS()[1000] = "Hips";
    ExpectSameAvatar(built.Avatar(), *source.GetAvatarConstant());

    const StoredBytes bytes = WriteStored(source);
    TypeTree tree;
    BuildStoredTree(source, tree);
    TypeTree swappedTree;
    const StoredBytes swapped = WriteStoredOtherByteOrder(source, swappedTree);
    Avatar& native = MakeAsset();
    ASSERT_TRUE(ReadStored(native, bytes));
    Avatar& other = MakeAsset();
    ASSERT_TRUE(ReadStoredSwapped(other, swapped));
    Avatar& tolerant = MakeAsset();
    ASSERT_TRUE(ReadStoredTolerant(tolerant, bytes, tree));
    for (Avatar* asset : {&native, &other, &tolerant})
    {
        ASSERT_NE(asset->GetAvatarConstant(), nullptr);
        EXPECT_TRUE(asset->IsHuman());
        EXPECT_EQ(asset->StringFromID(1000), "Hips");
        EXPECT_EQ(asset->StringFromID(1001), "");
        ExpectSameAvatar(built.Avatar(), *asset->GetAvatarConstant());
        EXPECT_EQ(WriteStored(*asset), bytes);
    }
}

TEST_F(AvatarAssetTest, GenericAvatarKeepsItsRootMotionNodeAndNoHumanDescription)
{
    humantest::HumanoidAvatar built;
    strovan::memory::ChainedAllocator allocator(4096);
    AvatarConstant* generic =
        BuildAvatarConstant(&built.AvatarSkeleton(), &built.AvatarDefaultPose(), nullptr, nullptr,
                            &built.AvatarSkeleton(), 2, strovan::xform(), allocator);
    ASSERT_NE(generic, nullptr);
    Avatar& source = MakeAsset();
    ASSERT_TRUE(source.SetAvatarConstant(generic));
    Avatar& back = MakeAsset();
    ASSERT_TRUE(ReadStored(back, WriteStored(source)));
    const AvatarConstant* loaded = back.GetAvatarConstant();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(back.IsHuman());
    EXPECT_TRUE(loaded->m_Humanoid.IsNull());
    EXPECT_TRUE(loaded->m_SecondSkeletonPose.IsNull());
    EXPECT_EQ(loaded->m_RootMotionNodeIndex, 2);
    ASSERT_EQ(loaded->m_RootMotionToAvatarCount, built.AvatarSkeleton().m_Count);
    EXPECT_EQ(loaded->m_RootMotionToAvatarIndex.Get()[2], 2);
    EXPECT_FALSE(IsHumanoidAvatar(loaded));
}

TEST_F(AvatarAssetTest, AvatarWithAnIndexOutsideItIsRefused)
{
    struct Row
    {
        const char* name;
        const char* reason;
        std::function<void(humantest::HumanoidAvatar&)> breakIt;
    };
    auto node = [](const Skeleton& skeleton, int32_t i) -> SkeletonNode& {
        return const_cast<SkeletonNode*>(skeleton.m_Node.Get())[i];
    };
    const Row rows[] = {
        {"parent after its child", "a skeleton node's parent does not come before it",
         [&](humantest::HumanoidAvatar& a) { node(a.AvatarSkeleton(), 2).m_ParentId = 5; }},
        {"axes index outside", "a skeleton node's axes index is outside",
         [&](humantest::HumanoidAvatar& a) { node(a.HumanSkeleton(), 3).m_AxesId = 900; }},
        {"bone index outside", "a human bone index is outside the skeleton",
         [](humantest::HumanoidAvatar& a) { a.Human().m_HumanBoneIndex[strovan::human::kHead] = 77; }},
        {"finger index outside", "a finger bone index is outside the skeleton",
         [](humantest::HumanoidAvatar& a) { a.Human().m_RightHand.m_HandBoneIndex[4] = -3; }},
        {"no hips", "the human description has no hips",
         [](humantest::HumanoidAvatar& a) { a.Human().m_HumanBoneIndex[strovan::human::kHips] = -1; }},
        {"map entry outside", "a node map entry is outside the skeleton",
         [](humantest::HumanoidAvatar& a) { const_cast<int32_t*>(a.Avatar().m_HumanoidToAvatarIndex.Get())[4] = 999; }},
        {"map too short", "a node map does not have one entry per node",
         [](humantest::HumanoidAvatar& a) { a.Avatar().m_HumanoidToAvatarCount -= 1; }},
        {"pose too short", "a pose does not have one transform per skeleton node",
         [](humantest::HumanoidAvatar& a) { a.AvatarDefaultPose().m_Count -= 1; }},
        {"root-motion node outside", "the root-motion node is outside the skeleton",
         [](humantest::HumanoidAvatar& a) { a.Avatar().m_RootMotionNodeIndex = 400; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        humantest::HumanoidOptions options;
        options.fingers = true;
        humantest::HumanoidAvatar built(options);
        row.breakIt(built);
        Avatar& asset = MakeAsset();
        LogCapture log;
        EXPECT_FALSE(asset.SetAvatarConstant(&built.Avatar()));
        EXPECT_EQ(asset.GetAvatarConstant(), nullptr);
        EXPECT_FALSE(asset.IsHuman());
        EXPECT_TRUE(log.Contains(std::string("Avatar 'figure' is not loaded: ") + row.reason)) << log.console;
    }
}

TEST_F(AvatarAssetTest, StoredBrokenAvatarDoesNotLoad)
{
    humantest::HumanoidAvatar built;
    Avatar& source = MakeAsset();
    ASSERT_TRUE(source.SetAvatarConstant(&built.Avatar()));
    StoredBytes bytes = WriteStored(source);
    // Every human bone index is stored as a 4-byte -1 or node number: point the head far away.
    const int32_t head = built.Node(strovan::human::kHead);
    const int32_t far = 5000;
    bool patched = false;
    for (size_t i = 0; i + 4 * strovan::human::kBoneCount <= bytes.size() && !patched; i += 4)
    {
        if (std::memcmp(&bytes[i], built.Human().m_HumanBoneIndex, 4 * strovan::human::kBoneCount) != 0)
            continue;
        std::memcpy(&bytes[i + 4 * strovan::human::kHead], &far, 4);
        patched = true;
    }
    ASSERT_TRUE(patched);
    ASSERT_GE(head, 0);
    Avatar& back = MakeAsset();
    LogCapture log;
    ReadStored(back, bytes);
    EXPECT_EQ(back.GetAvatarConstant(), nullptr);
    EXPECT_TRUE(log.Contains("Avatar 'figure' is not loaded: a human bone index is outside the skeleton"))
        << log.console;
}

// The seeds of the stored avatar asset fuzz target, in each pass. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
TEST_F(AvatarAssetTest, StoredAssetsOfEachPassReadBack)
{
    humantest::HumanoidOptions options;
    options.fingers = true;
    humantest::HumanoidAvatar built(options);
    Avatar& source = MakeAsset();
    ASSERT_TRUE(source.SetAvatarConstant(&built.Avatar()));
    source.GetTOS()[7] = "Root/Hips";
    TypeTree tree;
    BuildStoredTree(source, tree);
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        TypeTree swappedTree;
        const StoredBytes stored =
            pass == 1 || pass == 3 ? WriteStoredOtherByteOrder(source, swappedTree) : WriteStored(source);
        Avatar& back = MakeAsset();
        const bool ok = pass == 0   ? ReadStored(back, stored)
                        : pass == 1 ? ReadStoredSwapped(back, stored)
                                    : ReadStoredTolerant(back, stored, tree, pass == 3);
        EXPECT_TRUE(ok);
        EXPECT_TRUE(back.IsHuman());
        EXPECT_EQ(back.StringFromID(7), "Root/Hips");
        if (folder != nullptr)
        {
            StoredBytes seed{uint8_t(pass)};
            seed.insert(seed.end(), stored.begin(), stored.end());
            std::ofstream out(std::filesystem::path(folder) / ("pass" + std::to_string(pass)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
        }
    }
}
} // namespace AvatarAssetTestsFile
