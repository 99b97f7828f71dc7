#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GI/Light.h"
#include "ScriptAPI/Rendering/Light.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class LightApiTest : public renderingtest::RenderingApiTest
{
protected:
    Light& MakeLight()
    {
        Orvex::GameObject& holder = CreateGameObjectWithComponents("Lamp", "Transform", "Light", nullptr);
        m_Holder = &holder;
        return static_cast<Light&>(holder.GetComponentAtIndex(1));
    }
    void TearDown() override
    {
        if (m_Holder != nullptr)
            DestroyObjectImmediate(m_Holder);
        renderingtest::RenderingApiTest::TearDown();
    }

private:
    Orvex::GameObject* m_Holder = nullptr;
};

TEST_F(LightApiTest, ColourIsWrittenAndReadThroughTheEngineLight)
{
    Light& light = MakeLight();
    Ref<api::Light> handle = Handle<api::Light>(light);
    ASSERT_TRUE(handle);
    handle->set_color(api::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(0.5f, light.GetColor().g);
    light.SetColor(ColorRGBAf(1.0f, 0.0f, 0.5f, 0.5f));
    const api::Color read = handle->get_color();
    EXPECT_EQ(1.0f, read.r);
    EXPECT_EQ(0.5f, read.b);
    EXPECT_EQ(0.5f, read.a);
}

TEST_F(LightApiTest, ADestroyedLightRaisesNullReference)
{
    Light& light = MakeLight();
    Ref<api::Light> handle = Handle<api::Light>(light);
    api::Object::DestroyImmediate(handle);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->get_color(); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { handle->set_color(api::Color(1, 1, 1, 1)); }));
}
} // namespace
