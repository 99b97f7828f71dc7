// The animation binding of a script component's enabled flag.
#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/Modules/IAnimation.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"

namespace
{
class EnabledBindingTest : public scripttest::ScriptHostTest
{
};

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
} // namespace

TEST_F(EnabledBindingTest, CurveValuesNearZeroDisableAndOthersEnable)
{
    MonoBehaviour& script = AddScript(MakeGameObject("a"), Game::LifecycleProbe::StaticClass());
    const IAnimationBinding& binding = GetMonoBehaviourPropertyBinding();
    const BoundCurve bound{0, &script};
    const struct
    {
        float value;
        bool enabled;
    } cases[] = {{0.0005f, false}, {0.5f, true}, {-0.0005f, false}, {-0.5f, true}, {0.0f, false}, {1.0f, true}};
    for (const auto& c : cases)
    {
        binding.SetFloatValue(bound, c.value);
        EXPECT_EQ(script.GetEnabled(), c.enabled) << c.value;
        EXPECT_EQ(binding.GetFloatValue(bound), c.enabled ? 1.0f : 0.0f) << c.value;
    }
    // Object curves do nothing.
    binding.SetObjectValue(bound, script.GetInstanceID());
    EXPECT_EQ(binding.GetObjectValue(bound), 0);
}

TEST(EnabledBindingPath, OnlyTheEnabledFloatCurveBindsAsABool)
{
    const IAnimationBinding& binding = GetMonoBehaviourPropertyBinding();
    GenericBinding generic;
    EXPECT_FALSE(binding.GenerateBinding("m_Enabled", true, generic));
    EXPECT_FALSE(binding.GenerateBinding("m_Enabledx", false, generic));
    EXPECT_FALSE(binding.GenerateBinding("enabled", false, generic));
    ASSERT_TRUE(binding.GenerateBinding("m_Enabled", false, generic));
    EXPECT_EQ(generic.customType, 24);
    EXPECT_FALSE(generic.isObjectCurve);
    uint32_t attribute = 7;
    EXPECT_EQ(binding.GetValueType(generic, attribute), 100001);
}

TEST(EnabledBindingRegistration, RegisteredForScriptComponentsAndWithdrawn)
{
    IAnimation* previous = GetAnimationInterface();
    RecordingAnimation animation;
    SetAnimationInterface(&animation);
    RegisterMonoBehaviourPropertyBinding();
    UnregisterMonoBehaviourPropertyBinding();
    SetAnimationInterface(previous);
    ASSERT_EQ(animation.rows.size(), 2u);
    EXPECT_EQ(animation.rows[0].classID, 114);
    EXPECT_EQ(animation.rows[0].customType, 24);
    EXPECT_EQ(animation.rows[0].binding, &GetMonoBehaviourPropertyBinding());
    EXPECT_EQ(animation.rows[1].binding, nullptr);
}
