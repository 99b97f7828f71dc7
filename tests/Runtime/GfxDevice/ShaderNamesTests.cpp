#include <gtest/gtest.h>
#include <cstring>
#include "Runtime/GfxDevice/ArrayUniformName.h"
#include "Runtime/GfxDevice/BuiltinShaderParamLookup.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/ShaderChannel.h"

namespace
{
enum Kind
{
    kInstanceMatrix,
    kVector,
    kMatrix,
    kTexEnv,
};

struct BuiltinCase
{
    Kind kind;
    const char* name;
    int index; // -1: not built in
};

bool IsBuiltin(Kind kind, const char* name, int* index)
{
    switch (kind)
    {
    case kInstanceMatrix: return IsBuiltinInstanceMatrixParam(name, index);
    case kVector: return IsBuiltinVectorParam(name, index);
    case kMatrix: return IsBuiltinMatrixParam(name, index);
    case kTexEnv: return IsBuiltinTexEnvParam(name, index);
    }
    return false;
}

class BuiltinNameTest : public ::testing::TestWithParam<BuiltinCase>
{
};

TEST_P(BuiltinNameTest, Lookup)
{
    const BuiltinCase& c = GetParam();
    int index = -77;
    EXPECT_EQ(IsBuiltin(c.kind, c.name, &index), c.index >= 0);
    EXPECT_EQ(index, c.index >= 0 ? c.index : -77);
    EXPECT_EQ(IsBuiltin(c.kind, c.name, nullptr), c.index >= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BuiltinNameTest,
    ::testing::Values(BuiltinCase{kInstanceMatrix, "glstate_matrix_mvp", 0},
                      BuiltinCase{kInstanceMatrix, "_glesNormalMatrix", 6},
                      BuiltinCase{kInstanceMatrix, "orvex_MatrixV", -1},
                      BuiltinCase{kVector, "orvex_LightColor0", 0}, BuiltinCase{kVector, "_ProjectionParams", 36},
                      BuiltinCase{kVector, "orvex_LODFade", 58}, BuiltinCase{kVector, "glstate_light2_position", 10},
                      BuiltinCase{kVector, "glstate_light3_spotDirection", 19},
                      BuiltinCase{kVector, "glstate_light1_attenuation", 25},
                      BuiltinCase{kVector, "white_TexelSize", 106}, BuiltinCase{kVector, "orvex_SpecCube0_HDR", 147},
                      BuiltinCase{kVector, "_glesLightColor7", 179}, BuiltinCase{kVector, "_projectionParams", -1},
                      BuiltinCase{kVector, "glstate_light4_position", -1},
                      BuiltinCase{kMatrix, "orvex_MatrixV", 0}, BuiltinCase{kMatrix, "orvex_World2Shadow", 5},
                      BuiltinCase{kMatrix, "orvex_World2Shadow3", 8},
                      BuiltinCase{kMatrix, "orvex_CameraInvProjection", 16},
                      BuiltinCase{kMatrix, "glstate_matrix_mvp", -1}, BuiltinCase{kTexEnv, "white", 0},
                      BuiltinCase{kTexEnv, "_PlanarReflectionTex2", 23}, BuiltinCase{kTexEnv, "White", -1},
                      BuiltinCase{kTexEnv, "", -1}));

TEST(BuiltinNameTest, NamesByIndex)
{
    EXPECT_STREQ(GetBuiltinInstanceMatrixParamName(2), "_Object2World");
    EXPECT_STREQ(GetBuiltinMatrixParamName(9), "orvex_LightmapMatrix");
    EXPECT_STREQ(GetBuiltinVectorParamName(59), "orvex_LightmapST");
    EXPECT_STREQ(GetBuiltinTexEnvParamName(19), "orvex_SpecCube0");
    EXPECT_EQ(GetBuiltinVectorParamName(180), nullptr);
    EXPECT_EQ(GetBuiltinMatrixParamName(-1), nullptr);
    // Every table name finds its own index.
    for (int i = 0; i < 180; ++i)
    {
        int index = -1;
        EXPECT_TRUE(IsBuiltinVectorParam(GetBuiltinVectorParamName(i), &index));
        EXPECT_EQ(index, i);
    }
}

TEST(BuiltinNameTest, InitTwiceKeepsTheLists)
{
    InitBuiltinShaderParamNames();
    int index = -1;
    EXPECT_TRUE(IsBuiltinMatrixParam("_LightMatrix0", &index));
    EXPECT_EQ(index, 14);
}

struct ChannelCase
{
    const char* name;
    int channel;
};

class ShaderChannelTest : public ::testing::TestWithParam<ChannelCase>
{
};

TEST_P(ShaderChannelTest, FromName)
{
    EXPECT_EQ(GetShaderChannelFromName(GetParam().name), GetParam().channel);
}

INSTANTIATE_TEST_SUITE_P(Names, ShaderChannelTest,
                         ::testing::Values(ChannelCase{"VERTEX", 0}, ChannelCase{"normal", 1},
                                           ChannelCase{"Color", 2}, ChannelCase{"TEXCOORD", 3},
                                           ChannelCase{"texcoord2", 5}, ChannelCase{"TexCoord3", 6},
                                           ChannelCase{"TANGENT", 7}, ChannelCase{"TEXCOORD4", -1},
                                           ChannelCase{"TEXCOOR", -1}, ChannelCase{"", -1},
                                           ChannelCase{nullptr, -1}));

TEST(ChannelAssignsTest, BindAndUnbind)
{
    ChannelAssigns assigns;
    EXPECT_EQ(assigns.GetTargetMap(), 0u);
    EXPECT_EQ(assigns.GetSourceMap(), 0u);
    for (int slot = 0; slot < ChannelAssigns::kVertexInputSlotCount; ++slot)
        EXPECT_EQ(assigns.GetSourceForTarget(slot), ChannelAssigns::kUnbound);

    assigns.Bind(kShaderChannelNormal, 3);
    assigns.Bind(kShaderChannelColor, -1);
    EXPECT_EQ(assigns.GetTargetMap(), 1u << 3);
    EXPECT_EQ(assigns.GetSourceMap(), (1u << kShaderChannelNormal) | (1u << kShaderChannelColor));
    EXPECT_EQ(assigns.GetSourceForTarget(3), kShaderChannelNormal);

    assigns.Unbind(3);
    EXPECT_EQ(assigns.GetTargetMap(), 0u);
    EXPECT_EQ(assigns.GetSourceForTarget(3), ChannelAssigns::kUnbound);
    EXPECT_EQ(assigns.GetSourceMap() & (1u << kShaderChannelNormal), 1u << kShaderChannelNormal);
}

struct ArrayNameCase
{
    const char* name;
    int arraySize;
    bool isArray;
    bool zeroIndex;
};

class ArrayUniformNameTest : public ::testing::TestWithParam<ArrayNameCase>
{
};

TEST_P(ArrayUniformNameTest, Classifies)
{
    const ArrayNameCase& c = GetParam();
    bool zeroIndex = !c.zeroIndex;
    EXPECT_EQ(IsArrayUniformName(c.name, int(std::strlen(c.name)), c.arraySize, &zeroIndex), c.isArray);
    EXPECT_EQ(zeroIndex, c.zeroIndex);
}

INSTANTIATE_TEST_SUITE_P(Names, ArrayUniformNameTest,
                         ::testing::Values(ArrayNameCase{"c[0]", 1, true, true}, ArrayNameCase{"abc", 1, false, false},
                                           ArrayNameCase{"abc", 4, true, false},
                                           ArrayNameCase{"[0]", 1, false, false},
                                           ArrayNameCase{"lights[0]", 8, true, true},
                                           ArrayNameCase{"c[1]", 1, false, false}));
} // namespace
