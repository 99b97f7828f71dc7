#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Modules/IEnlighten.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/RendererAnimationBindings.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Filters/RendererTestSupport.h"

namespace
{
struct PropertyPathCase
{
    const char* path;
    bool binds;
    const char* property;
    int component;
    int kind;
};

class MaterialPropertyPathTest : public ::testing::TestWithParam<PropertyPathCase>
{
};

TEST_P(MaterialPropertyPathTest, PathGivesKindComponentAndNameHash)
{
    const PropertyPathCase& c = GetParam();
    GenericBinding binding;
    const IAnimationBinding& b = GetRendererMaterialAnimationBinding();
    ASSERT_EQ(b.GenerateBinding(c.path, false, binding), c.binds) << c.path;
    if (!c.binds)
        return;
    EXPECT_EQ(MaterialPropertyNameHash(binding.attribute), PropertyNameHash(c.property));
    EXPECT_EQ(MaterialPropertyComponent(binding.attribute), c.component);
    EXPECT_EQ(MaterialPropertyKindOf(binding.attribute), c.kind);
    EXPECT_EQ(binding.customType, kBindingRendererMaterialProperty);
    // Object curves never bind to properties.
    EXPECT_FALSE(b.GenerateBinding(c.path, true, binding));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MaterialPropertyPathTest,
    ::testing::Values(PropertyPathCase{"material._Color.a", true, "_Color", 3, kMaterialPropertyColor},
                      PropertyPathCase{"material._Color.r", true, "_Color", 0, kMaterialPropertyColor},
                      PropertyPathCase{"material._MainTex_ST.z", true, "_MainTex_ST", 2, kMaterialPropertyVector},
                      PropertyPathCase{"material._MainTex_ST.y", true, "_MainTex_ST", 1, kMaterialPropertyVector},
                      PropertyPathCase{"material._Glossiness", true, "_Glossiness", 0, kMaterialPropertyFloat},
                      PropertyPathCase{"material._Color.q", false, "", 0, 0},
                      PropertyPathCase{"material._Color.ab", false, "", 0, 0},
                      PropertyPathCase{"material._Color.", false, "", 0, 0},
                      PropertyPathCase{"materials._Color.a", false, "", 0, 0},
                      PropertyPathCase{"m_Color", false, "", 0, 0}));

struct SlotPathCase
{
    const char* path;
    bool binds;
    uint32_t slot;
};

class MaterialSlotPathTest : public ::testing::TestWithParam<SlotPathCase>
{
};

TEST_P(MaterialSlotPathTest, OnlyObjectCurvesOfNonNegativeSlotsBind)
{
    const SlotPathCase& c = GetParam();
    GenericBinding binding;
    const IAnimationBinding& b = GetRendererAnimationBinding();
    ASSERT_EQ(b.GenerateBinding(c.path, true, binding), c.binds) << c.path;
    EXPECT_FALSE(b.GenerateBinding(c.path, false, binding));
    if (!c.binds)
        return;
    EXPECT_EQ(binding.attribute, c.slot);
    uint32_t attribute = 99;
    EXPECT_EQ(b.GetValueType(binding, attribute), 21);
    EXPECT_EQ(attribute, c.slot);
}

INSTANTIATE_TEST_SUITE_P(Paths, MaterialSlotPathTest,
                         ::testing::Values(SlotPathCase{"m_Materials.Array.data[2]", true, 2},
                                           SlotPathCase{"m_Materials.Array.data[0]", true, 0},
                                           SlotPathCase{"m_Materials.Array.data[-1]", false, 0},
                                           SlotPathCase{"m_Materials.Array.data[-7]", false, 0},
                                           SlotPathCase{"m_Materials.Array.data[]", false, 0},
                                           SlotPathCase{"m_Materials.Array.data[1x]", false, 0},
                                           SlotPathCase{"m_Materials.Array.data[3", false, 0},
                                           SlotPathCase{"m_Materials.Array.size", false, 0}));

TEST(SpriteBindingPath, OnlyTheSpriteObjectCurveBinds)
{
    GenericBinding binding;
    const IAnimationBinding& b = GetSpriteRendererAnimationBinding();
    EXPECT_TRUE(b.GenerateBinding("m_Sprite", true, binding));
    EXPECT_EQ(binding.attribute, 0u);
    EXPECT_FALSE(b.GenerateBinding("m_Sprite", false, binding));
    EXPECT_FALSE(b.GenerateBinding("m_Sprites", true, binding));
    uint32_t attribute = 5;
    EXPECT_EQ(b.GetValueType(binding, attribute), 213);
    EXPECT_EQ(attribute, 0u);
}

class RecordingAnimation : public IAnimation
{
public:
    struct Row
    {
        int classID;
        int customType;
        IAnimationBinding* binding;
    };
    void RegisterAnimationBinding(int classID, int customType, IAnimationBinding* binding) override
    {
        rows.push_back(Row{classID, customType, binding});
    }
    std::vector<Row> rows;
};

class RecordingGI : public IEnlighten
{
public:
    void UpdateRendererEmission(BaseRenderer& renderer, const ColorRGBAf& color) override
    {
        calls.push_back(&renderer);
        last = color;
    }
    std::vector<BaseRenderer*> calls;
    ColorRGBAf last;
};

class RendererBindingTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        m_PreviousGI = GetEnlightenInterface();
        m_PreviousAnimation = GetAnimationInterface();
    }
    void TearDown() override
    {
        SetEnlightenInterface(m_PreviousGI);
        SetAnimationInterface(m_PreviousAnimation);
        RendererTest::TearDown();
    }
    BoundCurve Bound(const char* path, Object& target)
    {
        GenericBinding binding;
        EXPECT_TRUE(GetRendererMaterialAnimationBinding().GenerateBinding(path, false, binding)) << path;
        // Names the sampler turns back into interned indices must exist.
        const std::string rest(path + 9);
        PropertyNameToIndex(rest.substr(0, rest.find('.')).c_str());
        return BoundCurve{binding.attribute, &target};
    }

private:
    IEnlighten* m_PreviousGI = nullptr;
    IAnimation* m_PreviousAnimation = nullptr;
};

TEST_F(RendererBindingTest, RegistersThreeBindingsWithTheAnimationModule)
{
    RecordingAnimation animation;
    SetAnimationInterface(&animation);
    InitializeRendererAnimationBindings();
    ASSERT_EQ(animation.rows.size(), 3u);
    EXPECT_EQ(animation.rows[0].classID, 25);
    EXPECT_EQ(animation.rows[0].customType, 21);
    EXPECT_EQ(animation.rows[1].classID, 25);
    EXPECT_EQ(animation.rows[1].customType, 22);
    EXPECT_EQ(animation.rows[2].classID, 212);
    EXPECT_EQ(animation.rows[2].customType, 23);
    EXPECT_EQ(animation.rows[1].binding, &GetRendererMaterialAnimationBinding());
    CleanupRendererAnimationBindings();
    ASSERT_EQ(animation.rows.size(), 6u);
    EXPECT_EQ(animation.rows[5].binding, nullptr);
    SetAnimationInterface(nullptr);
}

TEST_F(RendererBindingTest, MaterialSlotOutsideTheListDoesNothing)
{
    MeshRenderer& renderer = Get<MeshRenderer>(NewGameObject("R", "MeshRenderer"));
    renderer.SetMaterialCount(2);
    const IAnimationBinding& b = GetRendererAnimationBinding();
    GenericBinding binding;
    ASSERT_TRUE(b.GenerateBinding("m_Materials.Array.data[2]", true, binding));
    const BoundCurve slot2{binding.attribute, &renderer};
    b.SetObjectValue(slot2, 1234);
    EXPECT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(b.GetObjectValue(slot2), 0);
    const BoundCurve slot1{1, &renderer};
    b.SetObjectValue(slot1, 0);
    EXPECT_EQ(b.GetObjectValue(slot1), 0);
    EXPECT_EQ(b.GetFloatValue(slot1), 0.0f);
}

TEST_F(RendererBindingTest, WrittenPropertiesAreReadBackFromTheBlock)
{
    MeshRenderer& renderer = Get<MeshRenderer>(NewGameObject("R", "MeshRenderer"));
    const IAnimationBinding& b = GetRendererMaterialAnimationBinding();
    const BoundCurve glossiness = Bound("material._Glossiness", renderer);
    const BoundCurve offset = Bound("material._MainTex_ST.z", renderer);
    const BoundCurve alpha = Bound("material._Color.a", renderer);
    // Nothing written and no material: 0.
    EXPECT_EQ(b.GetFloatValue(glossiness), 0.0f);
    b.SetFloatValue(glossiness, 0.25f);
    b.SetFloatValue(offset, 3.0f);
    b.SetFloatValue(alpha, 0.5f);
    EXPECT_EQ(b.GetFloatValue(glossiness), 0.25f);
    EXPECT_EQ(b.GetFloatValue(offset), 3.0f);
    EXPECT_NEAR(b.GetFloatValue(alpha), 0.5f, 1e-6f);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    const float* vector = renderer.GetCustomProperties()->FindVector(PropertyNameToIndex("_MainTex_ST"));
    ASSERT_NE(vector, nullptr);
    EXPECT_EQ(vector[2], 3.0f);
    EXPECT_EQ(vector[0], 0.0f);
}

TEST_F(RendererBindingTest, EmissionReachesTheRealtimeLightingOnlyWithADynamicLightmap)
{
    RecordingGI gi;
    SetEnlightenInterface(&gi);
    MeshRenderer& renderer = Get<MeshRenderer>(NewGameObject("R", "MeshRenderer"));
    const IAnimationBinding& b = GetRendererMaterialAnimationBinding();
    const BoundCurve blue = Bound("material._EmissionColor.b", renderer);
    const BoundCurve green = Bound("material._EmissionColor.g", renderer);
    b.SetFloatValue(blue, 0.75f);
    EXPECT_TRUE(gi.calls.empty()); // no dynamic lightmap (65535)
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    renderer.SetLightmapIndexInt(1, 3);
    b.SetFloatValue(green, 0.5f);
    EXPECT_TRUE(gi.calls.empty()); // only the blue component hands the colour over
    b.SetFloatValue(blue, 1.0f);
    ASSERT_EQ(gi.calls.size(), 1u);
    EXPECT_EQ(gi.calls[0], &renderer);
    EXPECT_NEAR(gi.last.b, 1.0f, 1e-6f);
    SetEnlightenInterface(nullptr);
}

TEST_F(RendererBindingTest, SpriteCurvesSwapTheSprite)
{
    SpriteRenderer& renderer = Get<SpriteRenderer>(NewGameObject("S", "SpriteRenderer"));
    const IAnimationBinding& b = GetSpriteRendererAnimationBinding();
    const BoundCurve bound{0, &renderer};
    EXPECT_EQ(b.GetObjectValue(bound), 0);
    b.SetObjectValue(bound, 4242);
    EXPECT_EQ(renderer.GetSprite().GetInstanceID(), 4242);
    EXPECT_EQ(b.GetObjectValue(bound), 4242);
}
} // namespace
