// The Animation component's stored form: culling types through every read, and the
// version-2 visibility flag.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Animation/Animation.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace AnimationStoredFormTestsFile
{
using namespace animtest;

namespace
{
class AnimationStoredFormTest : public ClipTest
{
protected:
    void TearDown() override
    {
        for (Animation* animation : m_Components)
            DestroySingleObject(animation);
        m_Components.clear();
        ClipTest::TearDown();
    }
    Animation& MakeComponent()
    {
        Animation* animation = ProduceObject<Animation>();
        m_Components.push_back(animation);
        return *animation;
    }
    std::vector<Animation*> m_Components;
};
} // namespace

TEST_F(AnimationStoredFormTest, StoredCullingTypeThreeLoadsAsOne)
{
    Animation& source = MakeComponent();
    source.SetWrapMode(AnimationClip::kWrapLoop);
    StoredBytes bytes = WriteStored(source);
    const int32_t three = 3;
    std::memcpy(bytes.data() + bytes.size() - 4, &three, 4);
    TypeTree tree;
    BuildStoredTree(source, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 3);

    Animation& native = MakeComponent();
    ASSERT_TRUE(ReadStored(native, bytes));
    EXPECT_EQ(native.GetCullingType(), 1);
    EXPECT_EQ(native.GetWrapMode(), AnimationClip::kWrapLoop);
    Animation& tolerant = MakeComponent();
    ASSERT_TRUE(ReadStoredTolerant(tolerant, bytes, tree));
    EXPECT_EQ(tolerant.GetCullingType(), 1);

    // The same data in the other byte order.
    StoredBytes swapped = bytes;
    ASSERT_TRUE(SwapStoredDataByteOrder(tree, swapped.data(), swapped.size()));
    Animation& bySwap = MakeComponent();
    ASSERT_TRUE(ReadStoredSwapped(bySwap, swapped));
    EXPECT_EQ(bySwap.GetCullingType(), 1);
}

// Components stored when the physics flag had its former name still animate physics.
TEST_F(AnimationStoredFormTest, TheFormerNameOfThePhysicsFlagIsReadAsIt)
{
    Animation& source = MakeComponent();
    source.SetAnimatePhysics(true);
    TypeTree tree;
    BuildStoredTree(source, tree);
    const TypeTreeIterator flag = FindInTypeTree(tree.Root(), "m_AnimatePhysics");
    ASSERT_FALSE(flag.IsNull());
    tree.SetNames(flag.GetIndex(), "bool", "m_PlayFixedFrameRate");
    Animation& back = MakeComponent();
    ASSERT_FALSE(back.GetAnimatePhysics());
    ASSERT_TRUE(ReadStoredTolerant(back, WriteStored(source), tree));
    EXPECT_TRUE(back.GetAnimatePhysics());
}

// Version 2 kept a visibility flag instead of the culling type.
TEST_F(AnimationStoredFormTest, VersionTwoVisibilityFlagBecomesCullingType)
{
    for (int version : {2, 1})
    {
        SCOPED_TRACE(version);
        Animation& source = MakeComponent();
        source.SetPlayAutomatically(true);
        TypeTree tree;
        BuildStoredTree(source, tree);
        StoredBytes bytes = WriteStored(source);
        // The flag sits where "m_PlayAutomatically" was; no "m_CullingType" follows.
        TypeTreeIterator flag = FindInTypeTree(tree.Root(), "m_PlayAutomatically");
        ASSERT_FALSE(flag.IsNull());
        tree.SetNames(flag.GetIndex(), "bool", "m_AnimateIfVisible");
        TypeTreeIterator culling = FindInTypeTree(tree.Root(), "m_CullingType");
        ASSERT_EQ(culling.GetIndex(), tree.Nodes().size() - 1);
        tree.Nodes().resize_uninitialized(tree.Nodes().size() - 1);
        tree.ByteOffsets().clear();
        bytes.resize(bytes.size() - 4);
        tree.Nodes()[0].m_Version = int16_t(version);

        Animation& back = MakeComponent();
        back.SetCullingType(0);
        ASSERT_TRUE(ReadStoredTolerant(back, bytes, tree));
        EXPECT_EQ(back.GetCullingType(), version == 2 ? 1 : 0);
    }
}
} // namespace AnimationStoredFormTestsFile
