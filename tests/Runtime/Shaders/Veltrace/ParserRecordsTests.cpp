#include <gtest/gtest.h>
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Veltrace/ParserRecords.h"
#include "Runtime/Shaders/Veltrace/ShaderErrors.h"

namespace ParserRecordsTestsFile
{
using namespace Veltrace;

namespace
{
TEST(ShaderErrors, OrderAndDuplicates)
{
    ShaderErrors errors;
    errors.AddError("w", 1, true);
    errors.AddError("b", 5, false);
    errors.AddError("a", 5, false);
    errors.AddError("ab", 5, false);
    errors.AddError("z", 2, false, true);
    errors.AddError("w", 1, true);
    std::vector<std::string> order;
    for (const ShaderError& error : errors.GetErrors())
        order.push_back(error.message);
    EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "ab", "b", "w"}));
    EXPECT_TRUE(errors.HasErrors());
    errors.RemoveTransient();
    ASSERT_EQ(errors.GetErrors().size(), 1u);
    EXPECT_EQ(errors.GetErrors().begin()->message, "z");
    EXPECT_EQ(errors.GetErrors().begin()->platform, -1);
}

TEST(ShaderErrors, WarningsAloneAreNoErrors)
{
    ShaderErrors errors;
    errors.AddError("w", 1, true);
    EXPECT_FALSE(errors.HasErrors());
}

struct BindingCase
{
    int source;
    int target;
    bool valid;
};

class ChannelBindingValidity : public testing::TestWithParam<BindingCase>
{
};

TEST_P(ChannelBindingValidity, FollowsTheRules)
{
    EXPECT_EQ(IsChannelBindingValid(GetParam().source, GetParam().target), GetParam().valid)
        << GetParam().source << " to " << GetParam().target;
}

const BindingCase kBindingCases[] = {
    {0, 0, true},   {1, 2, true},  {2, 1, true},  {1, 1, false}, {3, 3, true},  {6, 11, true},
    {7, 4, true},   {7, 2, false}, {0, 1, false}, {-1, 0, false}, {-1, 15, true}, {5, -1, true},
    {3, 12, true},  {2, 27, true}, {4, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChannelBindingValidity, testing::ValuesIn(kBindingCases));

TEST(ParserChannels, MergeReplacesOnlyBoundTargets)
{
    ParserChannels into, from;
    AddChannelBinding(into, 0, 0, true, nullptr);
    AddChannelBinding(into, 3, 4, true, nullptr);
    AddChannelBinding(from, 4, 4, true, nullptr);
    MergeChannels(into, from);
    EXPECT_EQ(into.source[0], 0);
    EXPECT_EQ(into.source[4], 4);
    EXPECT_EQ(into.targetMask, (1u << 0) | (1u << 4));
    EXPECT_EQ(into.sourceMask & (1u << 4), 1u << 4);
}

struct DecodeCase
{
    const char* what;
    uint32_t word;
    int op;
    int bases[3];
    int modifiers[3];
    int scale;
};

class CombinerDecoding : public testing::TestWithParam<DecodeCase>
{
};

TEST_P(CombinerDecoding, SplitsTheWord)
{
    const DecodedCombiner decoded = DecodeCombiner(GetParam().word);
    EXPECT_EQ(decoded.op, GetParam().op) << GetParam().what;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(decoded.sourceBase[i], GetParam().bases[i]) << GetParam().what << " source " << i;
        EXPECT_EQ(decoded.sourceModifiers[i], GetParam().modifiers[i]) << GetParam().what << " source " << i;
    }
    EXPECT_EQ(decoded.scale, GetParam().scale) << GetParam().what;
}

const DecodeCase kDecodeCases[] = {
    {"default colour", 0x01010000u, 0, {1, 0, 0}, {0, 0, 0}, 1},
    {"default alpha", 0x01050004u, 0, {1, 0, 0}, {1, 1, 0}, 1},
    {"multiply double", 0x02030101u, 1, {3, 1, 0}, {0, 0, 0}, 2},
    {"one-minus", 0x01000409u, 4, {0, 1, 0}, {0, 2, 0}, 1},
    {"lerp by previous alpha", 0x01008401u, 5, {0, 1, 0}, {0, 0, 1}, 1},
    {"lerp by one-minus source", 0x01008901u, 5, {0, 1, 1}, {0, 0, 3}, 1},
    {"multiply-add", 0x0101a300u, 8, {1, 0, 3}, {0, 0, 1}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CombinerDecoding, testing::ValuesIn(kDecodeCases));

TEST(ParserRecords, Combiner3DTexturesFollowTheCapability)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool saved = caps.has3DTextureCombiners;
    caps.has3DTextureCombiners = false;
    EXPECT_FALSE(IsCombinerTextureDimensionUsable(3));
    EXPECT_TRUE(IsCombinerTextureDimensionUsable(2));
    caps.has3DTextureCombiners = true;
    EXPECT_TRUE(IsCombinerTextureDimensionUsable(3));
    caps.has3DTextureCombiners = saved;
}

TEST(ParserRecords, FreshStateAndRootValues)
{
    ParserState fresh;
    EXPECT_EQ(fresh.depthTest.var, -1);
    EXPECT_EQ(fresh.color.r.var, -1);
    EXPECT_EQ(fresh.color.colorIndex, -1);
    ParserState root;
    root.ApplyRootValues();
    EXPECT_EQ(root.srcBlend.val, 1.0f);
    EXPECT_EQ(root.dstBlend.val, 0.0f);
    EXPECT_EQ(root.stencilReadMask.val, 255.0f);
    EXPECT_EQ(root.stencilBack.comp.val, 8.0f);
    EXPECT_EQ(root.diffuse.a.val, 1.0f);
    EXPECT_EQ(root.fogColor.r.var, -1);
    EXPECT_NE(root.fogColor.colorIndex, -1);
    for (int target = 0; target < kParserChannelTargets; ++target)
        EXPECT_EQ(root.channels.source[target], -1);
}
} // namespace
} // namespace ParserRecordsTestsFile
