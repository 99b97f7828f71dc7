#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Animation/Controller/AvatarConstant.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"
#include "Runtime/Animation/Human/SkeletonNodeMaps.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"

namespace AvatarConstantTestsFile
{
using namespace strovan::animation;
using strovan::xform;

namespace
{
struct IdSkeleton
{
    std::vector<SkeletonNode> nodes;
    std::vector<uint32_t> ids;
    Skeleton skeleton;

    explicit IdSkeleton(const std::vector<uint32_t>& nodeIds) : nodes(nodeIds.size()), ids(nodeIds)
    {
        skeleton.m_Count = uint32_t(ids.size());
        skeleton.m_Node = nodes.data();
        skeleton.m_ID = ids.data();
    }
};
} // namespace

TEST(AvatarConstant, WithoutSkeletonsItIsGeneric)
{
    strovan::memory::ChainedAllocator allocator(4096);
    AvatarConstant* avatar = BuildAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->m_HumanoidToAvatarIndex.IsNull());
    EXPECT_TRUE(avatar->m_AvatarToHumanoidIndex.IsNull());
    EXPECT_TRUE(avatar->m_RootMotionToAvatarIndex.IsNull());
    EXPECT_EQ(avatar->m_RootMotionNodeIndex, -1);
    EXPECT_FALSE(IsHumanoidAvatar(avatar));
    EXPECT_FALSE(HasRootMotionNode(avatar));
    ReleaseAvatarConstant(avatar, allocator);
}

TEST(AvatarConstant, HumanoidMapsMatchNodesByID)
{
    humantest::HumanoidOptions options;
    options.armature = true;
    humantest::HumanoidAvatar built(options);
    strovan::memory::ChainedAllocator allocator(16384);
    AvatarConstant* avatar = BuildAvatarConstant(&built.AvatarSkeleton(), &built.AvatarDefaultPose(), nullptr,
                                                 &built.Human(), nullptr, -1, xform(), allocator);
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(IsHumanoidAvatar(avatar));
    ASSERT_EQ(avatar->m_HumanoidToAvatarCount, built.HumanSkeleton().m_Count);
    ASSERT_EQ(avatar->m_AvatarToHumanoidCount, built.AvatarSkeleton().m_Count);
    for (uint32_t i = 0; i < avatar->m_HumanoidToAvatarCount; ++i)
    {
        const int32_t a = avatar->m_HumanoidToAvatarIndex.Get()[i];
        ASSERT_GE(a, 0);
        EXPECT_EQ(built.AvatarSkeleton().m_ID.Get()[a], built.HumanSkeleton().m_ID.Get()[i]);
        EXPECT_EQ(avatar->m_AvatarToHumanoidIndex.Get()[a], int32_t(i));
    }
    // The human root stands for the armature; the avatar root and the prop have no human node.
    EXPECT_EQ(avatar->m_HumanoidToAvatarIndex.Get()[0], built.ArmatureNode());
    EXPECT_EQ(avatar->m_AvatarToHumanoidIndex.Get()[0], -1);
    EXPECT_EQ(avatar->m_AvatarToHumanoidIndex.Get()[built.PropNode()], -1);
    ReleaseAvatarConstant(avatar, allocator);
}

TEST(AvatarConstant, RootMotionChainMapsToTheFirstNodeWithItsID)
{
    IdSkeleton avatarSkeleton({10, 20, 30, 20});
    IdSkeleton chain({10, 20, 99});
    strovan::memory::ChainedAllocator allocator(4096);
    AvatarConstant* avatar = BuildAvatarConstant(&avatarSkeleton.skeleton, nullptr, nullptr, nullptr, &chain.skeleton, 1,
                                                 xform(), allocator);
    ASSERT_NE(avatar, nullptr);
    ASSERT_EQ(avatar->m_RootMotionToAvatarCount, 3u);
    EXPECT_EQ(avatar->m_RootMotionToAvatarIndex.Get()[0], 0);
    EXPECT_EQ(avatar->m_RootMotionToAvatarIndex.Get()[1], 1);
    EXPECT_EQ(avatar->m_RootMotionToAvatarIndex.Get()[2], -1);
    EXPECT_TRUE(HasRootMotionNode(avatar));
    EXPECT_TRUE(avatar->m_HumanoidToAvatarIndex.IsNull());
    // A later source node mapped to the same target overwrites an earlier one.
    int32_t reverse[4];
    const int32_t map[3] = {2, 2, -1};
    ReverseNodeMap(reverse, map, chain.skeleton, avatarSkeleton.skeleton);
    EXPECT_EQ(reverse[2], 1);
    EXPECT_EQ(reverse[0], -1);
    ReleaseAvatarConstant(avatar, allocator);
}
} // namespace AvatarConstantTestsFile
