#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalRecorder.h"
#include "Platform/Metal/MetalResources.h"
#include "Runtime/GfxDevice/metal/MetalStateCaches.h"
#include "tests/Runtime/GfxDevice/metal/MetalTestSupport.h"

namespace
{
class MetalCaches : public ::testing::Test
{
protected:
    MetalCaches() : device(std::make_shared<MTLDevice>("Cache GPU")) {}

    MTLRecordEntry Last(const std::string& call) const
    {
        MTLRecordEntry last;
        for (const MTLRecordEntry& e : device->recorder().Entries())
            if (e.call == call)
                last = e;
        return last;
    }

    std::shared_ptr<MTLDevice> device;
    MetalStateCaches caches;
};

TEST_F(MetalCaches, EqualDescriptionsShareOneRecord)
{
    GfxBlendState a;
    GfxBlendState b;
    b.dstBlend = 10;
    EXPECT_EQ(caches.CreateBlendState(a), caches.CreateBlendState(GfxBlendState()));
    EXPECT_NE(caches.CreateBlendState(a), caches.CreateBlendState(b));
    EXPECT_EQ(caches.CreateBlendState(b)->sourceState.dstBlend, 10);
    GfxRasterState front;
    front.cullMode = kCullFront;
    EXPECT_NE(caches.CreateRasterState(front), caches.CreateRasterState(GfxRasterState()));
    EXPECT_EQ(caches.CreateDepthState(GfxDepthState()), caches.CreateDepthState(GfxDepthState()));
    EXPECT_EQ(caches.CreateStencilState(GfxStencilState()), caches.CreateStencilState(GfxStencilState()));
}

TEST_F(MetalCaches, DepthStencilStatesAreMadeOncePerKeyWithTheFacesThatTest)
{
    DepthStencilKeyMetal key;
    std::memset(&key, 0, sizeof(key));
    key.depth = caches.CreateDepthState(GfxDepthState());
    const std::shared_ptr<MTLDepthStencilState> depthOnly = caches.GetDepthStencilState(*device, key);
    EXPECT_EQ(caches.GetDepthStencilState(*device, key), depthOnly);
    EXPECT_EQ(DetailValue(Last("newDepthStencilStateWithDescriptor:"), "front"), 0);

    GfxStencilState frontOnly;
    frontOnly.stencilEnable = 1;
    frontOnly.stencilFuncBack = 0; // Disabled
    key.stencil = caches.CreateStencilState(frontOnly);
    ASSERT_TRUE(caches.GetDepthStencilState(*device, key));
    const MTLRecordEntry made = Last("newDepthStencilStateWithDescriptor:");
    EXPECT_EQ(DetailValue(made, "front"), 1);
    EXPECT_EQ(DetailValue(made, "back"), 0);
    EXPECT_EQ(DetailText(made, "label"), "DepthState_#1");
    EXPECT_EQ(caches.GetDepthStencilCount(), 2u);
}

TEST_F(MetalCaches, SamplersTakeFilterWrapAndAClampedAnisotropy)
{
    const struct
    {
        uint8_t filter, wrap, aniso;
        const char* label;
        long long min, mip, address, anisotropy;
    } cases[] = {
        {0, 0, 0, "Sampler_flt0_wrap0", MTLSamplerMinMagFilterNearest, MTLSamplerMipFilterNearest,
         MTLSamplerAddressModeRepeat, 1},
        {2, 1, 4, "Sampler_flt2_wrap1", MTLSamplerMinMagFilterLinear, MTLSamplerMipFilterLinear,
         MTLSamplerAddressModeClampToEdge, 4},
        {1, 0, 40, "Sampler_flt1_wrap0", MTLSamplerMinMagFilterLinear, MTLSamplerMipFilterNearest,
         MTLSamplerAddressModeRepeat, 16},
    };
    for (const auto& c : cases)
    {
        SamplerKeyMetal key{0, c.filter, c.wrap, c.aniso, 0};
        ASSERT_TRUE(caches.GetSamplerState(*device, key)) << c.label;
        const MTLRecordEntry made = Last("newSamplerStateWithDescriptor:");
        EXPECT_EQ(DetailText(made, "label"), c.label);
        EXPECT_EQ(DetailValue(made, "min"), c.min) << c.label;
        EXPECT_EQ(DetailValue(made, "mip"), c.mip) << c.label;
        EXPECT_EQ(DetailValue(made, "address"), c.address) << c.label;
        EXPECT_EQ(DetailValue(made, "anisotropy"), c.anisotropy) << c.label;
        EXPECT_EQ(caches.GetSamplerState(*device, key), caches.GetSamplerState(*device, key));
    }
    EXPECT_EQ(caches.GetSamplerCount(), 3u);
    EXPECT_TRUE(device->recorder().Errors().empty());
}

class MetalPipelines : public MetalDeviceTest
{
protected:
    PipelineKeyMetal Key(const GfxBlendState& blendState)
    {
        PipelineKeyMetal key;
        std::memset(&key, 0, sizeof(key));
        key.vertexProgram = vertex.program;
        key.fragmentProgram = fragment.program;
        key.blend = device->GetStateCaches().CreateBlendState(blendState);
        key.colorFormats[0] = MTLPixelFormatBGRA8Unorm;
        key.sampleCount = 1;
        // The test programs read two attributes; without a declaration both come from the
        // default stream.
        key.targetMask = (1u << 12) | (1u << 13);
        key.channels[12] = key.channels[13] = 0xFF;
        return key;
    }
};

TEST_F(MetalPipelines, BlendingIsOnUnlessTheBlendChangesNothingAndWritesEveryChannel)
{
    MakePrograms();
    const struct
    {
        const char* name;
        GfxBlendState state;
        long long blending;
    } cases[] = {
        {"identity", GfxBlendState(), 0},
        {"identity without alpha writes", [] { GfxBlendState b; b.renderTargetWriteMask = 7; return b; }(), 1},
        {"additive", [] { GfxBlendState b; b.dstBlend = 1; return b; }(), 1},
    };
    for (const auto& c : cases)
    {
        PipelineKeyMetal key = Key(c.state);
        ASSERT_TRUE(device->GetStateCaches().GetPipelineState(device->GetMTLDevice(), key)) << c.name;
        const std::vector<MTLRecordEntry> made = Calls({"newRenderPipelineStateWithDescriptor:error:"});
        EXPECT_EQ(DetailValue(made.back(), "blend0"), c.blending) << c.name;
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(MetalPipelines, ARefusedPipelineIsReportedOnceAndCachedAsNull)
{
    MakePrograms();
    PipelineKeyMetal key = Key(GfxBlendState());
    key.depthFormat = MTLPixelFormatBGRA8Unorm; // not a depth format
    MetalStateCaches& caches = device->GetStateCaches();
    EXPECT_FALSE(caches.GetPipelineState(device->GetMTLDevice(), key));
    EXPECT_FALSE(caches.GetPipelineState(device->GetMTLDevice(), key));
    int reports = 0;
    for (const std::string& m : log.messages)
        reports += m == "Metal: Error creating pipeline state: Invalid pipeline descriptor\n"
                        "The depth attachment pixel format is not a depth format.\n";
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(CountCalls("newRenderPipelineStateWithDescriptor:error:"), 1);
}
} // namespace
