// Property blocks: appends and first-wins lookups, shape checks, components, colours, hashes
// and views over recorded bytes.
#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Utilities/MurmurHash.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kShapeMessage[] = "The material property is different from already stored property.";
}

TEST(ShaderPropertyBlock, AddingTwiceGivesTwoEntriesAndLookupsAndSettersSeeTheFirst)
{
    ShaderPropertyBlock block;
    block.AddFloat(7, 1.0f);
    block.AddFloat(7, 2.0f);
    ASSERT_EQ(2u, block.GetDescriptors().size());
    EXPECT_EQ(0, block.GetDescriptors()[0].offset);
    EXPECT_EQ(1, block.GetDescriptors()[1].offset);
    ASSERT_NE(nullptr, block.FindFloat(7));
    EXPECT_EQ(1.0f, *block.FindFloat(7));
    block.SetFloat(7, 3.0f);
    EXPECT_EQ(3.0f, block.GetValues()[0]);
    EXPECT_EQ(2.0f, block.GetValues()[1]);
    EXPECT_EQ(nullptr, block.FindVector(7));
}

TEST(ShaderPropertyBlock, ASetterOfAnotherShapeLogsAndChangesNothing)
{
    ShaderPropertyBlock block;
    block.AddVector(3, 1, 2, 3, 4);
    block.AddFloat(4, 5.0f);
    LogCapture log;
    block.SetFloat(3, 9.0f);
    block.SetVector(4, 0, 0, 0, 0);
    block.SetTexture(3, 2, 77);
    EXPECT_EQ(3u, log.messages.size());
    EXPECT_TRUE(log.Contains(kShapeMessage)) << log.console;
    const float* vector = block.FindVector(3);
    ASSERT_NE(nullptr, vector);
    EXPECT_EQ(1.0f, vector[0]);
    EXPECT_EQ(4.0f, vector[3]);
    EXPECT_EQ(5.0f, *block.FindFloat(4));
    EXPECT_EQ(2u, block.GetDescriptors().size());
}

TEST(ShaderPropertyBlock, ComponentsAppendZeroFilledAndTexturesKeepTheirDimension)
{
    ShaderPropertyBlock block;
    block.SetComponent(11, 5.0f, 4, 2);
    const float* v = block.FindVector(11);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0.0f, v[0]);
    EXPECT_EQ(0.0f, v[1]);
    EXPECT_EQ(5.0f, v[2]);
    EXPECT_EQ(0.0f, v[3]);
    block.SetComponent(11, 6.0f, 4, 0);
    EXPECT_EQ(6.0f, block.FindVector(11)[0]);
    // An index outside the property writes nothing.
    block.SetComponent(11, 9.0f, 4, 4);
    EXPECT_EQ(4u, block.GetValues().size());

    block.AddTexture(12, 2, 41);
    block.SetTexture(12, 4, 42);
    ASSERT_EQ(2u, block.GetDescriptors().size());
    EXPECT_EQ(4, block.GetDescriptors()[1].textureDimension);
    int32_t id = 0;
    std::memcpy(&id, block.FindFloat(12), 4);
    EXPECT_EQ(42, id);
}

TEST_F(MaterialTest, PropertyBlockColoursFollowTheActiveColourSpace)
{
    ShaderPropertyBlock block;
    {
        ScopedColorSpace linear(1);
        block.SetVector(5, 0, 0, 0, 0);
        for (int c = 0; c < 3; ++c)
            block.SetColorComponent(5, 0.5f, 4, c);
        block.SetComponent(5, 0.5f, 4, 3);
        EXPECT_NEAR(0.214f, block.FindVector(5)[0], 0.001f);
        EXPECT_EQ(0.5f, block.FindVector(5)[3]);
        ColorRGBAf color;
        ASSERT_TRUE(block.GetColor(5, color));
        EXPECT_NEAR(0.5f, color.r, 1e-4f);
        EXPECT_EQ(0.5f, color.a);
    }
    ScopedColorSpace gamma(0);
    block.SetColorComponent(6, 0.5f, 4, 0);
    EXPECT_EQ(0.5f, block.FindVector(6)[0]);
    ColorRGBAf color;
    EXPECT_FALSE(block.GetColor(99, color));
}

TEST(ShaderPropertyBlock, TheHashCoversValuesOnly)
{
    ShaderPropertyBlock a;
    ShaderPropertyBlock b;
    a.AddVector(1, 1, 2, 3, 4);
    b.AddVector(2, 1, 2, 3, 4);
    EXPECT_EQ(a.ComputeHash(), b.ComputeHash());
    EXPECT_EQ(a.ComputeHash(), a.GetHash());
    b.SetComponent(2, 9.0f, 4, 1);
    EXPECT_NE(a.ComputeHash(), b.ComputeHash());
    ShaderPropertyBlock empty;
    EXPECT_EQ(GetEmptyShaderPropertyBlockHash(), empty.ComputeHash());
    EXPECT_EQ(ComputeMurmurHash2(nullptr, 0, 0x9747B28Cu), GetEmptyShaderPropertyBlockHash());
}

TEST(ShaderPropertyBlock, AViewOverRecordedBytesReadsInPlaceAndCopiesBeforeAnyChange)
{
    ShaderPropertyDescriptor descriptors[2] = {{8, 1, 1, 0, 0, 1, 0}, {9, 1, 4, 0, 0, 1, 1}};
    float values[5] = {1, 2, 3, 4, 5};
    ShaderPropertyBlock view(descriptors, 2, values, 5);
    EXPECT_EQ(values, view.GetValues().data());
    EXPECT_EQ(values + 1, view.FindVector(9));
    EXPECT_FALSE(view.GetValues().owns_data());

    view.SetFloat(8, 7.0f);
    EXPECT_EQ(1.0f, values[0]);
    EXPECT_EQ(7.0f, *view.FindFloat(8));
    view.AddFloat(10, 3.0f);
    EXPECT_TRUE(view.GetValues().owns_data());
    EXPECT_TRUE(view.GetDescriptors().owns_data());
    EXPECT_EQ(3u, view.GetDescriptors().size());
    EXPECT_EQ(8, descriptors[0].name);
}
