#include <gtest/gtest.h>
#include <vector>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/RectTransform.h"
#include "ScriptAPI/Rendering/Canvas.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace api = OrvexEngine;

namespace
{
class CanvasCallbacksTest : public scripttest::ScriptHostTest
{
};

int gWillRender = 0;
void CountWillRender()
{
    ++gWillRender;
}

std::vector<api::RectTransform*> gDriven;
void RecordDriven(const Ref<api::RectTransform>& driven)
{
    gDriven.push_back(driven.Get());
}

TEST_F(CanvasCallbacksTest, WillRenderCanvasesReachesItsSubscribersOnly)
{
    gWillRender = 0;
    api::Canvas::SendWillRenderCanvases();
    EXPECT_EQ(0, gWillRender);
    const auto handler = api::Canvas::WillRenderCanvases::Of<&CountWillRender>();
    api::Canvas::add_willRenderCanvases(handler);
    api::Canvas::SendWillRenderCanvases();
    EXPECT_EQ(1, gWillRender);
    api::Canvas::remove_willRenderCanvases(handler);
    EXPECT_TRUE(api::Canvas::willRenderCanvases.IsEmpty());
    api::Canvas::SendWillRenderCanvases();
    EXPECT_EQ(1, gWillRender);
}

TEST_F(CanvasCallbacksTest, ReapplyDrivenPropertiesPassesTheDrivenTransform)
{
    gDriven.clear();
    api::RectTransform::SendReapplyDrivenProperties(nullptr);
    EXPECT_TRUE(gDriven.empty());
    const auto handler = api::RectTransform::ReapplyDrivenProperties::Of<&RecordDriven>();
    api::RectTransform::add_reapplyDrivenProperties(handler);
    Ref<api::RectTransform> driven = NewScriptObject<api::RectTransform>();
    api::RectTransform::SendReapplyDrivenProperties(driven);
    api::RectTransform::remove_reapplyDrivenProperties(handler);
    ASSERT_EQ(1u, gDriven.size());
    EXPECT_EQ(driven.Get(), gDriven[0]);
    EXPECT_TRUE(api::RectTransform::reapplyDrivenProperties.IsEmpty());
}

// The native rectangle transform reaches the script event through the script host.
TEST_F(CanvasCallbacksTest, ANativeRectTransformAsksTheScriptsToReapplyItsDrivenProperties)
{
    const auto handler = api::RectTransform::ReapplyDrivenProperties::Of<&RecordDriven>();
    api::RectTransform::add_reapplyDrivenProperties(handler);
    Orvex::GameObject& go = CreateGameObjectWithComponents("Driven", "RectTransform", nullptr);
    RectTransform* rect = AsRectTransform(go.GetTransformPtr());
    ASSERT_NE(nullptr, rect);
    gDriven.clear();
    rect->SendReapplyDrivenProperties();
    api::RectTransform::remove_reapplyDrivenProperties(handler);
    ASSERT_EQ(1u, gDriven.size());
    ASSERT_NE(nullptr, gDriven[0]);
    EXPECT_EQ(rect, gDriven[0]->GetCachedPtr());
    DestroyObjectImmediate(&go);
}
} // namespace
