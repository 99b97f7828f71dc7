#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Shaders/ShaderPropertyIDs.h"

namespace
{
// Each test starts from an empty name table, as at start-up.
class FastPropertyNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CleanupPropertyNameTable();
        InitPropertyNameTable();
    }
};
} // namespace

TEST_F(FastPropertyNameTest, BuiltinNamesCarryTheirTableAndPosition)
{
    struct Case
    {
        const char* name;
        uint32_t index;
        const char* nameOfIndex;
    };
    const Case cases[] = {
        {"_Time", 0x40000044u, "_Time"},
        {"orvex_FogStart", 0x4000004Du, "orvex_FogStart"},
        {"orvex_LightColor0", 0x40000000u, "orvex_LightColor0"},
        {"glstate_light1_diffuse", 0x40000001u, "orvex_LightColor1"},
        {"glstate_light3_spotDirection", 0x40000013u, "orvex_SpotDirection3"},
        {"glstate_light2_attenuation", 0x4000001Au, "orvex_LightAtten2"},
        {"orvex_DeltaTime", 0x40000048u, "orvex_DeltaTime"},
        {"orvex_ColorSpaceGrey", 0x40000052u, "orvex_ColorSpaceGrey"},
        {"orvex_CameraWorldClipPlanes0", 0x40000057u, "orvex_CameraWorldClipPlanes0"},
        {"orvex_ColorSpaceDielectricSpec", 0x40000060u, "orvex_ColorSpaceDielectricSpec"},
        {"white_TexelSize", 0x4000006Au, "white_TexelSize"},
        {"white_HDR", 0x4000007Fu, "white_HDR"},
        {"_glesFFColor", 0x4000009Bu, "_glesFFColor"},
        {"_glesLightColor0", 0x400000ACu, "_glesLightColor0"},
        {"_glesLightColor7", 0x400000B3u, "_glesLightColor7"},
        {"orvex_MatrixV", 0x80000000u, "orvex_MatrixV"},
        {"_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"orvex_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"orvex_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"orvex_World2Shadow3", 0x80000008u, "_World2Shadow3"},
        {"orvex_CameraInvProjection", 0x80000010u, "orvex_CameraInvProjection"},
        {"white", 0xC0000000u, "white"},
        {"_PlanarReflectionTex2", 0xC0000017u, "_PlanarReflectionTex2"},
    };
    for (const Case& c : cases)
    {
        FastPropertyName property;
        property.Init(c.name);
        EXPECT_EQ(c.index, uint32_t(property.index)) << c.name;
        EXPECT_STREQ(c.nameOfIndex, property.GetName()) << c.name;
        EXPECT_FALSE(property.IsMaterialProperty()) << c.name;
    }
    // Built-in names take no registered index.
    EXPECT_EQ(0, PropertyNameToIndex("_MainTex"));
}

TEST_F(FastPropertyNameTest, NewNamesAreNumberedInOrderOfFirstUse)
{
    EXPECT_EQ(0, PropertyNameToIndex("_MainTex"));
    EXPECT_EQ(1, PropertyNameToIndex("_Color"));
    EXPECT_EQ(0, PropertyNameToIndex("_MainTex"));
    EXPECT_EQ(2, PropertyNameToIndex("_maintex")) << "letter case matters";
    // The device's per-object matrices are ordinary names.
    EXPECT_EQ(3, PropertyNameToIndex("glstate_matrix_mvp"));

    FastPropertyName property;
    property.index = 1;
    EXPECT_STREQ("_Color", property.GetName());
    EXPECT_TRUE(property.IsMaterialProperty());
    for (int32_t unknown : {-1, 4, 1000})
    {
        property.index = unknown;
        EXPECT_STREQ("<noninit>", property.GetName()) << unknown;
    }
}

TEST_F(FastPropertyNameTest, EarlyRegistrationsReceiveTheirIndicesWhenTheTableIsCreated)
{
    CleanupPropertyNameTable();
    EXPECT_FALSE(IsPropertyNameTableCreated());
    static FastPropertyName first, second, builtin, again;
    first.index = second.index = builtin.index = again.index = -1;
    first.Init("_EarlyFirst");
    second.Init("_EarlySecond");
    builtin.Init("_Time");
    again.Init("_EarlyFirst");
    EXPECT_EQ(-1, first.index);
    EXPECT_EQ(-1, PropertyNameToIndex("_Late")) << "nothing to register into yet";

    InitPropertyNameTable();
    EXPECT_EQ(0, first.index);
    EXPECT_EQ(1, second.index);
    EXPECT_EQ(0x40000044, builtin.index);
    EXPECT_EQ(0, again.index);
    EXPECT_EQ(2, PropertyNameToIndex("_Late"));
}

TEST_F(FastPropertyNameTest, NameHashes)
{
    EXPECT_EQ(0x052441C2u, PropertyNameHash("abc"));
    EXPECT_EQ(0u, PropertyNameHash(""));
    EXPECT_EQ(-1, FindPropertyNameByHash(PropertyNameHash("_NeverRegistered")));
    const int32_t index = PropertyNameToIndex("_BumpMap");
    EXPECT_EQ(index, FindPropertyNameByHash(PropertyNameHash("_BumpMap")));
    // Built-in names take part once registered.
    const int32_t time = PropertyNameToIndex("_Time");
    EXPECT_EQ(time, FindPropertyNameByHash(PropertyNameHash("_Time")));
}

TEST_F(FastPropertyNameTest, ScriptStringsResolveToStableDistinctIndices)
{
    EXPECT_EQ(-1, ShaderPropertyIDFromManagedString(nullptr));
    // The null string registered nothing: the first name still gets 0.
    const int32_t empty = ShaderPropertyIDFromManagedString("");
    EXPECT_EQ(0, empty);
    const int32_t a = ShaderPropertyIDFromManagedString("_MainTex");
    const int32_t b = ShaderPropertyIDFromManagedString("_SecondTex");
    EXPECT_NE(-1, a);
    EXPECT_NE(a, b);
    EXPECT_NE(empty, a);
    EXPECT_EQ(a, ShaderPropertyIDFromManagedString("_MainTex"));
    EXPECT_EQ(a, PropertyNameToIndex("_MainTex"));
    EXPECT_EQ(0x40000044, ShaderPropertyIDFromManagedString("_Time"));
}
