#include <gtest/gtest.h>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GI/MatrixStack.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, 0, 0));
    return m;
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    for (int i = 0; i < 16; ++i)
        if (a.m_Data[i] != b.m_Data[i])
            return false;
    return true;
}

bool IsIdentity(const Matrix4x4f& m)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return SameMatrix(m, identity);
}

TEST(MatrixStack, PopLandsOnWhatTheMatchingPushSaved)
{
    MatrixStack stack;
    stack.Push(Translation(1));
    stack.Push(Translation(2));
    EXPECT_EQ(3, stack.GetDepth());
    stack.Pop();
    EXPECT_TRUE(SameMatrix(Translation(2), stack.GetMatrix()));
    stack.Pop();
    EXPECT_TRUE(SameMatrix(Translation(1), stack.GetMatrix()));
}

TEST(MatrixStack, SixteenthPushIsRefusedAndLogged)
{
    MatrixStack stack;
    LogCapture log;
    for (int i = 0; i < 15; ++i)
        stack.Push(Translation(float(i)));
    EXPECT_TRUE(log.messages.empty());
    stack.Push(Translation(99));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Matrix stack full depth reached", log.messages[0]);
    EXPECT_EQ(16, stack.GetDepth());
    for (int i = 14; i >= 0; --i)
    {
        stack.Pop();
        EXPECT_TRUE(SameMatrix(Translation(float(i)), stack.GetMatrix())) << i;
    }
    EXPECT_EQ(1u, log.messages.size());
}

TEST(MatrixStack, PopAfterResetIsLoggedAndKeepsIdentity)
{
    MatrixStack stack;
    stack.Push(Translation(5));
    stack.Reset();
    LogCapture log;
    stack.Pop();
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Matrix stack empty", log.messages[0]);
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(IsIdentity(stack.GetMatrix()));
}

class DeviceMatrixStacks : public ::testing::Test
{
protected:
    void SetUp() override { ResetMatrixStacks(); }
    void TearDown() override { ResetMatrixStacks(); }
    GfxDeviceNull device;
};

TEST_F(DeviceMatrixStacks, PopRestoresAllThreeDeviceMatrices)
{
    device.SetViewMatrix(Translation(1));
    device.SetWorldMatrix(Translation(2));
    device.SetProjectionMatrix(Translation(3));
    PushDeviceMatrices(device);
    device.SetViewMatrix(Translation(7));
    device.SetWorldMatrix(Translation(8));
    device.SetProjectionMatrix(Translation(9));
    PopDeviceMatrices(device);
    EXPECT_TRUE(SameMatrix(Translation(1), device.GetViewMatrix()));
    EXPECT_TRUE(SameMatrix(Translation(2), device.GetWorldMatrix()));
    EXPECT_TRUE(SameMatrix(Translation(3), device.GetProjectionMatrix()));
}

TEST_F(DeviceMatrixStacks, EmptyPopStillLoadsTheBottomEntries)
{
    device.SetViewMatrix(Translation(4));
    device.SetWorldMatrix(Translation(5));
    device.SetProjectionMatrix(Translation(6));
    LogCapture log;
    PopDeviceMatrices(device);
    EXPECT_EQ(3u, log.messages.size());
    EXPECT_TRUE(IsIdentity(device.GetViewMatrix()));
    EXPECT_TRUE(IsIdentity(device.GetWorldMatrix()));
    EXPECT_TRUE(IsIdentity(device.GetProjectionMatrix()));
}
} // namespace
