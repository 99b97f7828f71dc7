#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Core/Math/Gradient.h"
#include "ScriptAPI/Rendering/Gradient.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace api = OrvexEngine;

namespace
{
class GradientApiTest : public scripttest::ScriptHostTest
{
};

typedef void GradientNative(api::Gradient*);

TEST_F(GradientApiTest, NewGradientOwnsAnEngineGradientWithDefaultKeys)
{
    Ref<api::Gradient> gradient = NewScriptObject<api::Gradient>();
    ASSERT_NE(nullptr, gradient->m_Ptr);
    const ::Gradient& engine = *static_cast<const ::Gradient*>(gradient->m_Ptr);
    EXPECT_GE(engine.m_NumColorKeys, 1);
    EXPECT_GE(engine.m_NumAlphaKeys, 1);
}

TEST_F(GradientApiTest, ASecondCleanupDoesNothing)
{
    auto* cleanup = reinterpret_cast<GradientNative*>(ResolveInternalCall("OrvexEngine.Gradient::Cleanup"));
    ASSERT_NE(nullptr, cleanup);
    Ref<api::Gradient> gradient = NewScriptObject<api::Gradient>();
    cleanup(gradient.Get());
    EXPECT_EQ(nullptr, gradient->m_Ptr);
    cleanup(gradient.Get());
    EXPECT_EQ(nullptr, gradient->m_Ptr);
    cleanup(nullptr);
    // The destructor's clean-up finds nothing left to free.
    gradient = nullptr;
}

TEST_F(GradientApiTest, KeysKeepTheirFieldsInOrder)
{
    const api::GradientColorKey colorKey(api::Color(0.1f, 0.2f, 0.3f, 0.4f), 0.5f);
    EXPECT_EQ(0.3f, colorKey.color.b);
    EXPECT_EQ(0.5f, colorKey.time);
    const api::GradientAlphaKey alphaKey(0.25f, 0.75f);
    EXPECT_EQ(0.25f, alphaKey.alpha);
    EXPECT_EQ(0.75f, alphaKey.time);
    static_assert(sizeof(api::GradientColorKey) == 5 * sizeof(float), "colour then time");
}
} // namespace
