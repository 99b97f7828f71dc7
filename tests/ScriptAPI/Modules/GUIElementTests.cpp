#include <gtest/gtest.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Modules/ITextRendering.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Modules/GUILayer.h"
#include "ScriptAPI/Modules/GUITexture.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/RaisedMessage.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
// The GUI module as the natives see it: it owns one GUI texture and one layer.
class FakeGUIModule : public TextRendering::ITextRendering
{
public:
    bool SetGUITexturePixelInset(Object& guiTexture, const Rectf& pixelInset) override
    {
        if (&guiTexture != texture)
            return false;
        inset = pixelInset;
        return true;
    }
    bool GUILayerHitTest(Object& guiLayer, const Vector2f& screenPosition, Object*& found) override
    {
        if (&guiLayer != layer)
            return false;
        point = screenPosition;
        found = screenPosition.x < 100.0f ? texture : nullptr;
        return true;
    }
    void RenderGUILayerOfCamera(Object&) override {}

    Object* texture = nullptr;
    Object* layer = nullptr;
    Rectf inset;
    Vector2f point;
};

class GUIElementApiTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        scripttest::ScriptHostTest::SetUp();
        m_Previous = GetTextRenderingInterface();
        textureHandle = NewScriptObject<api::GUITexture>();
        layerHandle = NewScriptObject<api::GUILayer>();
        Orvex::GameObject& textureObject = MakeGameObject("Picture");
        Orvex::GameObject& layerObject = MakeGameObject("Layer");
        BindManagedWrapper(textureHandle.Get(), textureObject);
        BindManagedWrapper(layerHandle.Get(), layerObject);
        module.texture = &textureObject;
        module.layer = &layerObject;
    }
    void TearDown() override
    {
        SetTextRenderingInterface(m_Previous);
        scripttest::ScriptHostTest::TearDown();
    }

    FakeGUIModule module;
    Ref<api::GUITexture> textureHandle;
    Ref<api::GUILayer> layerHandle;

private:
    TextRendering::ITextRendering* m_Previous = nullptr;
};

TEST_F(GUIElementApiTest, WithoutTheGUIModuleTheComponentsAreNotFound)
{
    SetTextRenderingInterface(nullptr);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>(
                      [&] { textureHandle->set_pixelInset(api::Rect(1, 2, 3, 4)); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { layerHandle->HitTest(api::Vector3{1, 2, 0}); }));
}

TEST_F(GUIElementApiTest, PixelInsetReachesTheModule)
{
    SetTextRenderingInterface(&module);
    textureHandle->set_pixelInset(api::Rect(1, 2, 30, 40));
    EXPECT_EQ(Rectf(1, 2, 30, 40), module.inset);
}

TEST_F(GUIElementApiTest, HitTestIgnoresDepthAndWrapsTheElementFound)
{
    SetTextRenderingInterface(&module);
    EXPECT_EQ(textureHandle.Get(), layerHandle->HitTest(api::Vector3{10, 20, 0}).Get());
    EXPECT_EQ(textureHandle.Get(), layerHandle->HitTest(api::Vector3{10, 20, 1e9f}).Get());
    EXPECT_EQ(10.0f, module.point.x);
    EXPECT_EQ(20.0f, module.point.y);
    EXPECT_FALSE(layerHandle->HitTest(api::Vector3{500, 20, 0}));
}

TEST_F(GUIElementApiTest, ObjectsTheModuleDoesNotOwnOrDeadHandlesRaise)
{
    SetTextRenderingInterface(&module);
    Ref<api::GUITexture> stranger = NewScriptObject<api::GUITexture>();
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { stranger->set_pixelInset(api::Rect(0, 0, 1, 1)); }));
    module.texture = nullptr;
    EXPECT_EQ("", RaisedMessage<NullReferenceException>(
                      [&] { textureHandle->set_pixelInset(api::Rect(0, 0, 1, 1)); }));
}
} // namespace
