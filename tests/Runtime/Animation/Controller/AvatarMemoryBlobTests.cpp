// The Animator's memory as one relocatable block: a copy reads like the original, moves
// with its bytes, and copies back over a block of the same layout.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Animation/Controller/AvatarMemoryBlob.h"
#include "tests/Runtime/Animation/Controller/EvaluationHarness.h"

namespace AvatarMemoryBlobTestsFile
{
using namespace controllertest;

namespace
{
bool Inside(const void* p, const void* block, uint32_t size)
{
    const uint8_t* b = static_cast<const uint8_t*>(block);
    return p >= b && p < b + size;
}
} // namespace

TEST(AvatarMemoryBlob, ACopyIsOneBlockThatMovesWithItsBytes)
{
    ControllerRows rows = IdleShootRows();
    rows.layers.push_back(LayerRow{0, 0, 0, 0.5f});
    EvaluationHarness harness(rows, {ConstantRowsForBlob(1.0f), ConstantRowsForBlob(2.0f)}, {{0}, {0}}, {0.0f}, true);
    ASSERT_TRUE(harness.Ready());
    harness.Step(0.1f);
    harness.Step(0.1f);
    AvatarMemory& avatar = harness.Avatar();
    avatar.m_PivotWeight = 0.25f;
    strovan::memory::ChainedAllocator allocator(4096);
    uint32_t size = 0;
    AvatarMemory* copy = CopyAvatarMemoryBlob(avatar, allocator, size);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(size % 16, 0u);
    const ControllerMemory& c = *copy->m_ControllerMemory;
    EXPECT_TRUE(Inside(&c, copy, size));
    EXPECT_TRUE(Inside(c.m_Values.Get(), copy, size));
    EXPECT_TRUE(Inside(c.m_BlendingStateArray.Get()[1].m_MotionBlending.Get(), copy, size));
    EXPECT_EQ(c.m_LayerWeights.Get()[1], 0.5f);
    EXPECT_EQ(copy->m_PivotWeight, 0.25f);
    EXPECT_NEAR(c.GetStateMachine(0).m_CurrentStatePreviousTime,
                harness.Memory().GetStateMachine(0).m_CurrentStatePreviousTime, 0.0f);
    EXPECT_EQ(c.m_BlendingStateArray.Get()[0].m_DynamicValuesBlending->m_FloatValues[0], 1.0f);

    // The bytes elsewhere read the same.
    std::vector<uint8_t> moved(size + 16);
    uint8_t* at = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(moved.data()) + 15) & ~uintptr_t(15));
    std::memcpy(at, copy, size);
    const AvatarMemory& relocated = *reinterpret_cast<const AvatarMemory*>(at);
    EXPECT_TRUE(Inside(relocated.m_ControllerMemory.Get(), at, size));
    EXPECT_EQ(relocated.m_ControllerMemory->m_BlendingStateArray.Get()[0].m_DynamicValuesBlending->m_FloatValues[0],
              1.0f);

    // A later copy takes the earlier state back in place.
    harness.Step(0.1f);
    uint32_t laterSize = 0;
    AvatarMemory* later = CopyAvatarMemoryBlob(avatar, allocator, laterSize);
    ASSERT_EQ(laterSize, size);
    EXPECT_NE(later->m_ControllerMemory->GetStateMachine(0).m_CurrentStatePreviousTime,
              c.GetStateMachine(0).m_CurrentStatePreviousTime);
    EXPECT_TRUE(CopyAvatarMemoryBlobInto(*copy, size, *later, laterSize));
    EXPECT_EQ(later->m_ControllerMemory->GetStateMachine(0).m_CurrentStatePreviousTime,
              c.GetStateMachine(0).m_CurrentStatePreviousTime);
    EXPECT_FALSE(CopyAvatarMemoryBlobInto(*copy, size, *later, laterSize - 16));
}

TEST(AvatarMemoryBlob, WithoutAControllerTheBlockHoldsTheRootAlone)
{
    AvatarMemory avatar;
    strovan::memory::ChainedAllocator allocator(4096);
    uint32_t size = 0;
    AvatarMemory* copy = CopyAvatarMemoryBlob(avatar, allocator, size);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(size, (sizeof(AvatarMemory) + 15) / 16 * 16);
    EXPECT_TRUE(copy->m_ControllerMemory.IsNull());
    EXPECT_TRUE(copy->m_FirstEval);
}
} // namespace AvatarMemoryBlobTestsFile
