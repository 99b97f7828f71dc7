#include <gtest/gtest.h>
#include <string>
#include "Platform/ProceduralTextureKit/KitAssembly.h"

namespace
{
bool Read(const std::string& text, ptk::Assembly& assembly, std::string& error)
{
    return ptk::ReadAssembly(text.data(), text.size(), assembly, error);
}

const char* const kBricks = "procedural-assembly 1\r\n"
                            "# two graphs\n"
                            "graph Bricks\n"
                            "size 5 4\n"
                            "input 1 tint float4 1 0 0 1\n"
                            "input 2 cells int1 4\n"
                            "input 3 grey float1\n"
                            "output 10 diffuse colour tint   # trailing comment\n"
                            "output 11 ramp gradient #000000 #ff000080 vertical\n"
                            "output 12 mask checker cells grey #ffffffff\n"
                            "end\n"
                            "graph Sized\n"
                            "input 4 $outputsize int2 3 2\n"
                            "input 5 photo image\n"
                            "output 20 picture image photo\n"
                            "end";
} // namespace

TEST(KitAssembly, ReadsGraphsInputsAndOutputs)
{
    ptk::Assembly assembly;
    std::string error;
    ASSERT_TRUE(Read(kBricks, assembly, error)) << error;
    ASSERT_EQ(assembly.graphs.size(), 2u);
    const ptk::AssemblyGraph& bricks = assembly.graphs[0];
    EXPECT_EQ(bricks.name, "Bricks");
    ASSERT_EQ(bricks.inputs.size(), 3u);
    EXPECT_EQ(bricks.inputs[0].valueType, ptk::kFloat4);
    EXPECT_FLOAT_EQ(bricks.inputs[0].value[0], 1.0f);
    EXPECT_FLOAT_EQ(bricks.inputs[1].value[0], 4.0f);
    EXPECT_EQ(bricks.inputs[2].value[0], 0.0f); // no values: zeros
    ASSERT_EQ(bricks.outputs.size(), 3u);
    EXPECT_EQ(bricks.outputs[0].a.inputUID, 1u);
    EXPECT_EQ(bricks.outputs[1].fill, ptk::kFillGradient);
    EXPECT_TRUE(bricks.outputs[1].vertical);
    EXPECT_FLOAT_EQ(bricks.outputs[1].a.literal[3], 1.0f); // six digits: opaque
    EXPECT_NEAR(bricks.outputs[1].b.literal[3], 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(bricks.outputs[2].cells.inputUID, 2u);
    EXPECT_EQ(bricks.outputs[2].a.inputUID, 3u);
    EXPECT_EQ(bricks.outputs[0].log2Width, 5);
    EXPECT_EQ(bricks.outputs[0].log2Height, 4);
    EXPECT_EQ(bricks.outputs[0].sizeInputUID, 0u);
    const ptk::AssemblyGraph& sized = assembly.graphs[1];
    EXPECT_EQ(sized.outputs[0].sizeInputUID, 4u);
    EXPECT_EQ(sized.outputs[0].log2Width, 8); // the default when the graph gives no size
    EXPECT_EQ(sized.outputs[0].fill, ptk::kFillImage);
}

TEST(KitAssembly, RefusesBadTextWithItsLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "empty assembly"},
        {"procedural-assembly 2\n", "line 1: unsupported assembly version 2"},
        {"graph A\n", "line 1: expected \"procedural-assembly 1\" first"},
        {"procedural-assembly 1\n", "line 1: no graph"},
        {"procedural-assembly 1\ngraph A\noutput 1 o colour #ffffff\n", "line 3: graph A has no end"},
        {"procedural-assembly 1\ngraph A\nend\n", "line 3: graph A has no output"},
        {"procedural-assembly 1\ninput 1 a float1\n", "line 2: input outside a graph"},
        {"procedural-assembly 1\ngraph A\ninput 0 a float1\n", "line 3: input UID must be 1 to 4294967295"},
        {"procedural-assembly 1\ngraph A\ninput 4294967296 a float1\n", "line 3: input UID must be 1 to 4294967295"},
        {"procedural-assembly 1\ngraph A\ninput 1 a float3 1 2\n", "line 3: input a takes 3 values"},
        {"procedural-assembly 1\ngraph A\ninput 1 a int1 1.5\n", "line 3: integer input a needs whole values"},
        {"procedural-assembly 1\ngraph A\ninput 1 a float1 nan\n", "line 3: bad value nan"},
        {"procedural-assembly 1\ngraph A\ninput 1 a double\n", "line 3: unknown value type double"},
        {"procedural-assembly 1\ngraph A\ninput 1 $outputsize int1\n", "line 3: $outputsize must be int2"},
        {"procedural-assembly 1\ngraph A\ninput 1 a float1\ninput 1 b float1\n", "line 4: input UID 1 used twice"},
        {"procedural-assembly 1\ngraph A\ninput 1 a float1\noutput 1 o colour a\nend\ngraph B\ninput 1 b float1\n",
         "line 7: input UID 1 used twice"},
        {"procedural-assembly 1\ngraph A\noutput 1 o colour missing\n", "line 3: no input missing"},
        {"procedural-assembly 1\ngraph A\ninput 1 n int1\noutput 1 o colour n\n",
         "line 4: colour input n must be float1 to float4"},
        {"procedural-assembly 1\ngraph A\noutput 1 o colour #fff\n", "line 3: colour #fff needs 6 or 8 hex digits"},
        {"procedural-assembly 1\ngraph A\noutput 1 o checker 0 #000000 #ffffff\n",
         "line 3: checker cells must be 1 to 4096 or an int1 input"},
        {"procedural-assembly 1\ngraph A\noutput 1 o gradient #000000 #ffffff diagonal\n",
         "line 3: expected output <uid> <name> gradient <from> <to> horizontal|vertical"},
        {"procedural-assembly 1\ngraph A\noutput 1 o noise\n", "line 3: expected output <uid> <name> <fill> <operands>"},
        {"procedural-assembly 1\ngraph A\noutput 1 o noise 1\n", "line 3: unknown fill noise"},
        {"procedural-assembly 1\ngraph A\noutput 1 o image a\n", "line 3: no image input a"},
        {"procedural-assembly 1\ngraph A\nsize 12 1\n", "line 3: expected size <log2 width> <log2 height>, each 0 to 11"},
        {"procedural-assembly 1\ngraph A\noutput 1 o colour #ffffff\nsize 1 1\n",
         "line 4: size must come once, before the outputs"},
        {"procedural-assembly 1\ngraph A\noutput 1 o colour #ffffff\nend\ngraph A\n", "line 5: graph A defined twice"},
        {"procedural-assembly 1\ngraph A\ngraph B\n", "line 3: graph inside graph A (missing end)"},
        {"procedural-assembly 1\nshape\n", "line 2: shape outside a graph"},
    };
    for (const Case& c : cases)
    {
        ptk::Assembly assembly;
        std::string error;
        EXPECT_FALSE(Read(c.text, assembly, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(assembly.graphs.empty()) << c.text;
    }
}

TEST(KitAssembly, RefusesEmbeddedNulAndOverLongNames)
{
    ptk::Assembly assembly;
    std::string error;
    const std::string withNul("procedural-assembly 1\ngraph A\0\n", 31);
    EXPECT_FALSE(Read(withNul, assembly, error));
    EXPECT_EQ(error, "assembly text holds a NUL byte");
    const std::string longName = "procedural-assembly 1\ngraph " + std::string(257, 'x') + "\n";
    EXPECT_FALSE(Read(longName, assembly, error));
    EXPECT_EQ(error, "line 2: expected graph <name>");
}
