// What the shader system hands the threaded device: a property block set through the client
// reaches the worker's device with the same descriptors and values.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"
#include "Runtime/GfxDevice/threaded/GfxShaderAccess.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
// What the worker's device received, copied out of the block it was handed.
struct ReceivedBlock
{
    std::vector<ShaderPropertyDescriptor> descriptors;
    std::vector<float> values;
    int calls = 0;
};
ReceivedBlock* gReceived = nullptr;

class BlockCapturingDevice : public GfxDeviceNull
{
public:
    explicit BlockCapturingDevice(ReceivedBlock* received) : m_Received(received) {}
    void SetShaderProperties(const ShaderPropertyBlock& properties) override
    {
        m_Received->descriptors.assign(properties.GetDescriptors().begin(), properties.GetDescriptors().end());
        m_Received->values.assign(properties.GetValues().begin(), properties.GetValues().end());
        ++m_Received->calls;
    }

private:
    ReceivedBlock* m_Received;
};

GfxDevice* MakeCapturingDevice(GfxDeviceRenderer, bool)
{
    return ORVEX_NEW(BlockCapturingDevice, kMemGfxDevice)(gReceived);
}

class ThreadedPropertyBlock : public ::testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override
    {
        gReceived = &received;
        client = CreateThreadedClientGfxDeviceWith(kGfxRendererNull, GetParam(), MakeCapturingDevice);
        gReceived = nullptr;
        ASSERT_NE(nullptr, client);
    }
    void TearDown() override
    {
        ORVEX_DELETE(client, kMemGfxDevice);
        SetGfxThreadingMode(m_Mode);
    }

    void ExpectReceived(const ShaderPropertyBlock& sent)
    {
        client->FinishRendering();
        ASSERT_EQ(1, received.calls);
        ASSERT_EQ(sent.GetDescriptors().size(), received.descriptors.size());
        // An empty block may have no storage: memcmp takes no null pointer, even for 0 bytes.
        if (!received.descriptors.empty())
        {
            EXPECT_EQ(0, std::memcmp(sent.GetDescriptors().data(), received.descriptors.data(),
                                     received.descriptors.size() * sizeof(ShaderPropertyDescriptor)));
        }
        ASSERT_EQ(sent.GetValues().size(), received.values.size());
        for (size_t i = 0; i < received.values.size(); ++i)
            EXPECT_EQ(sent.GetValues()[i], received.values[i]) << "value " << i;
    }

    ReceivedBlock received;
    GfxDevice* client = nullptr;

private:
    GfxThreadingMode m_Mode = GetGfxThreadingMode();
};

TEST_P(ThreadedPropertyBlock, EveryShapeArrivesWithItsValues)
{
    ShaderPropertyBlock block;
    block.AddFloat(11, 0.25f);
    block.AddVector(12, 1.0f, -2.0f, 3.5f, 4.0f);
    block.AddTexture(13, 2, 42);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i) * 0.5f;
    block.AddProperty(14, matrix, 4, 4, 1);
    // A second entry of a name stays second: the order of the descriptors decides lookups.
    block.AddFloat(11, 9.0f);
    client->SetShaderProperties(block);
    ExpectReceived(block);
    ASSERT_EQ(5u, received.descriptors.size());
    EXPECT_EQ(2, received.descriptors[2].textureDimension);
    EXPECT_EQ(42, *reinterpret_cast<const int32_t*>(&received.values[received.descriptors[2].offset]));
}

TEST_P(ThreadedPropertyBlock, AnEmptyBlockArrivesEmpty)
{
    const ShaderPropertyBlock block;
    client->SetShaderProperties(block);
    ExpectReceived(block);
}

TEST_P(ThreadedPropertyBlock, ChangingTheBlockAfterwardsDoesNotReachTheEarlierCall)
{
    ShaderPropertyBlock block;
    block.AddVector(21, 0.1f, 0.2f, 0.3f, 0.4f);
    client->SetShaderProperties(block);
    ShaderPropertyBlock sent = block;
    block.SetVector(21, 5, 6, 7, 8);
    ExpectReceived(sent);
}

// Through the render thread, and with the client calling the device directly.
INSTANTIATE_TEST_SUITE_P(Modes, ThreadedPropertyBlock,
                         ::testing::Values(uint32_t(kGfxCreateThreaded),
                                           uint32_t(kGfxCreateThreaded | kGfxCreateNoRenderThread)));
} // namespace
