#include <gtest/gtest.h>
#include <cmath>
#include "Runtime/Graphics/ProceduralMaterial.h"
#include "Runtime/Graphics/ProceduralMaterialSystem.h"
#include "tests/Runtime/Graphics/ProceduralTestSupport.h"

namespace
{
class ProceduralInputs : public ProceduralTest
{
protected:
    // A material without package (broken, so the system leaves it alone) with one input.
    ProceduralMaterial& MaterialWith(const SubstanceInput& input)
    {
        ProceduralMaterial* material = NewMaterialUnloaded();
        material->GetInputs() = {input};
        Load(material);
        return *material;
    }
    static SubstanceValue Value(float a, float b = 0, float c = 0, float d = 0)
    {
        SubstanceValue v;
        v.scalar[0] = a, v.scalar[1] = b, v.scalar[2] = c, v.scalar[3] = d;
        return v;
    }
};
} // namespace

TEST_F(ProceduralInputs, ClampsRoundsAndComparesByKind)
{
    struct Case
    {
        const char* what;
        int32_t internalType;
        bool clamp;
        float minimum, maximum;
        float before[4];
        float given[4];
        float stored[4];
    };
    const float kMax = 3.4028235e38f;
    const Case cases[] = {
        {"clamped integer above its range", 4, true, 0.2f, 7.9f, {0, 0, 0, 0}, {8.6f, 0, 0, 0}, {7, 0, 0, 0}},
        {"clamped integer below its range", 4, true, 0.2f, 7.9f, {3, 0, 0, 0}, {-4.0f, 0, 0, 0}, {0, 0, 0, 0}},
        {"clamped integer, default range", 4, true, -kMax, kMax, {0, 0, 0, 0}, {-1.7f, 0, 0, 0}, {-1, 0, 0, 0}},
        {"unclamped integer2", 8, false, -kMax, kMax, {0, 0, 0, 0}, {2.5f, 3.49f, 9, 9}, {3, 3, 0, 0}},
        {"unclamped integer saturates", 4, false, -kMax, kMax, {0, 0, 0, 0}, {1e20f, 0, 0, 0}, {2147483647.0f, 0, 0, 0}},
        {"clamped float3, fourth untouched", 2, true, 0, 1, {0, 0, 0, 5}, {1.5f, -0.5f, 0.25f, 9}, {1, 0, 0.25f, 5}},
        {"unclamped float2", 1, false, 0, 1, {0, 0, 0, 0}, {1.5f, -0.5f, 7, 7}, {1.5f, -0.5f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SubstanceInput input;
        input.name = "knob";
        input.internalType = c.internalType;
        input.flags = c.clamp ? uint32_t(kSubstanceInputClamp) : 0u;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        std::copy(c.before, c.before + 4, input.value.scalar);
        ProceduralMaterial& material = MaterialWith(input);
        material.SetInputValue("knob", Value(c.given[0], c.given[1], c.given[2], c.given[3]));
        const SubstanceInput& stored = material.GetInputs()[0];
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(stored.value.scalar[i], c.stored[i]) << i;
        EXPECT_TRUE(stored.flags & kSubstanceInputChanged);
    }
}

TEST_F(ProceduralInputs, EnumerationFallsBackToItsFirstItem)
{
    SubstanceInput input;
    input.name = "pattern";
    input.type = 7;
    input.internalType = 4;
    input.enumValues = {{2, "two"}, {4, "four"}, {8, "eight"}};
    input.value.scalar[0] = 4.0f;
    ProceduralMaterial& material = MaterialWith(input);
    material.SetInputValue("pattern", Value(5.9f));
    EXPECT_EQ(material.GetInputs()[0].value.scalar[0], 2.0f);
    material.SetInputValue("pattern", Value(8.7f)); // truncated to 8: an item
    EXPECT_EQ(material.GetInputs()[0].value.scalar[0], 8.7f);
}

TEST_F(ProceduralInputs, SameValueLeavesTheInputUnchangedExceptForTextures)
{
    SubstanceInput number;
    number.name = "n";
    number.internalType = 0;
    number.flags = 0;
    number.value.scalar[0] = 0.5f;
    ProceduralMaterial& material = MaterialWith(number);
    material.SetLoadingBehavior(kProceduralCache);
    material.SetInputValue("n", Value(0.5f, 42.0f)); // only the first component counts
    EXPECT_FALSE(material.GetInputs()[0].flags & kSubstanceInputChanged);
    EXPECT_FALSE(material.HasFlag(kProceduralCacheDirty));
    material.SetInputValue("n", Value(0.75f));
    EXPECT_TRUE(material.GetInputs()[0].flags & kSubstanceInputChanged);
    EXPECT_TRUE(material.HasFlag(kProceduralCacheDirty));

    SubstanceInput texture;
    texture.name = "picture";
    texture.type = 8;
    texture.internalType = 5;
    texture.flags = 0;
    ProceduralMaterial& other = MaterialWith(texture);
    other.SetInputValue("picture", SubstanceValue());
    EXPECT_TRUE(other.GetInputs()[0].flags & kSubstanceInputChanged);
    EXPECT_FALSE(other.HasFlag(kProceduralCacheDirty)); // loading behaviour 1
    // Unknown names change nothing.
    other.SetInputValue("nothing", Value(1));
    EXPECT_EQ(other.GetInputs().size(), 1u);
}

TEST_F(ProceduralInputs, AnimationFiresAfterItsRateOrWhenTimeGoesBack)
{
    SubstanceInput time;
    time.name = "$time";
    time.internalType = 0;
    ProceduralMaterial& material = MaterialWith(time);
    material.SetLastAnimationTime(1.0f);
    material.UpdateAnimation(1.04f);
    EXPECT_EQ(material.GetLastAnimationTime(), 1.0f);
    material.UpdateAnimation(1.05f);
    EXPECT_EQ(material.GetLastAnimationTime(), 1.05f);
    material.UpdateAnimation(0.5f);
    EXPECT_EQ(material.GetLastAnimationTime(), 0.5f);
    material.SetAnimationUpdateRate(0);
    material.UpdateAnimation(100.0f);
    EXPECT_EQ(material.GetLastAnimationTime(), 0.5f);
}

TEST_F(ProceduralInputs, SizeOrSeedChangeRepacksOnceWhenFixedAsConstants)
{
    ProceduralMaterial* material = NewTilesMaterial(NewPackage(), kProceduralConstantSizeAndSeed, kProceduralDoNothing);
    ASSERT_EQ(material->GetPackedData(), nullptr);
    SubstanceValue seed;
    material->SetInputValue("$randomseed", seed); // unchanged value: repacked all the same
    EXPECT_FALSE(material->HasFlag(kProceduralConstantSizeAndSeed));
    ASSERT_NE(material->GetGeneratorHandle(), nullptr);
    PackedSubstance* first = material->GetPackedData();
    material->SetInputValue("$randomseed", seed);
    EXPECT_EQ(material->GetPackedData(), first);
    // The two are ordinary inputs of the new generator.
    for (const SubstanceInput& input : material->GetInputs())
        EXPECT_NE(int32_t(input.internalIndex), -1) << input.name;
}
