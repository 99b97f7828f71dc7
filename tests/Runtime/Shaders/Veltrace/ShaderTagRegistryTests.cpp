#include <gtest/gtest.h>
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

namespace
{
// A fresh registry per test, and a fresh one left behind: ids given out here are not kept.
class ShaderTagRegistryTest : public testing::Test
{
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        DestroyShaderTagRegistry();
        CreateShaderTagRegistry();
    }
};

TEST_F(ShaderTagRegistryTest, FixedEntriesInOrder)
{
    const char* const kFixed[] = {"LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex", "VertexLM",
                                  "VertexLMRGBM", "true", "QUEUE", "REQUIREOPTIONS", "FORCENOSHADOWCASTING",
                                  "IGNOREPROJECTOR", "SHADOWSUPPORT"};
    for (int id = 0; id < 12; ++id)
    {
        EXPECT_EQ(GetShaderTagName(id), kFixed[id]);
        EXPECT_EQ(GetShaderTagID(kFixed[id]), id);
    }
}

TEST_F(ShaderTagRegistryTest, CaseIsIgnored)
{
    EXPECT_EQ(GetShaderTagID("LightMode"), 0);
    EXPECT_EQ(GetShaderTagID("lightmode"), 0);
    EXPECT_EQ(GetShaderTagID("ShadowCaster"), 1);
    EXPECT_EQ(GetShaderTagID("Queue"), 7);
    EXPECT_EQ(GetShaderTagID("True"), 6);
}

TEST_F(ShaderTagRegistryTest, NewTextsGetDenseIdsAndKeepTheirFirstSpelling)
{
    EXPECT_EQ(GetShaderTagID("Opaque"), 12);
    EXPECT_EQ(GetShaderTagID("Geometry+1"), 13);
    EXPECT_EQ(GetShaderTagID("OPAQUE"), 12);
    EXPECT_EQ(GetShaderTagName(12), "Opaque");
    EXPECT_EQ(GetShaderTagName(5), "VertexLMRGBM");
    EXPECT_EQ(GetShaderTagName(14), "<unknown tag>");
    EXPECT_EQ(GetShaderTagName(-1), "<unknown tag>");
}
} // namespace
