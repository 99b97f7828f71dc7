#include <gtest/gtest.h>
#include "Runtime/Graphics/RenderTexture.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;

namespace
{
class GraphicsApiTest : public DrawingApiTest
{
protected:
    void SetUp() override
    {
        DrawingApiTest::SetUp();
        source = NewScriptObject<api::Texture2D>(8, 8);
        dest = NewScriptObject<api::RenderTexture>(8, 8, 0);
    }
    void TearDown() override
    {
        api::Object::DestroyImmediate(source);
        api::Object::DestroyImmediate(dest);
        DrawingApiTest::TearDown();
    }

    Ref<api::Texture2D> source;
    Ref<api::RenderTexture> dest;
};

TEST_F(GraphicsApiTest, BlitWithANullMaterialLogsAndLeavesTheDestination)
{
    LogCapture log;
    api::Graphics::Blit(source, dest, Ref<api::Material>());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Graphics.Blit: material is null", log.messages[0]);
    EXPECT_FALSE(dest->IsCreated());
    EXPECT_EQ(nullptr, ::RenderTexture::GetActive());
}

TEST_F(GraphicsApiTest, MultiTapReportsAMissingMaterialOrOffsets)
{
    Ref<api::Material> material = NewMaterial();
    LogCapture log;
    api::Graphics::BlitMultiTap(source, dest, nullptr, ScriptArray<api::Vector2>::New(2));
    api::Graphics::BlitMultiTap(source, dest, material, ScriptArray<api::Vector2>());
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("Graphics.BlitMultiTap: material is null", log.messages[0]);
    EXPECT_EQ("Graphics.BlitMultiTap: offsets is null", log.messages[1]);
    EXPECT_FALSE(dest->IsCreated());
}

TEST_F(GraphicsApiTest, ADestroyedMaterialCountsAsNone)
{
    Ref<api::Material> material = NewMaterial();
    api::Object::DestroyImmediate(material);
    LogCapture log;
    api::Graphics::Blit(source, dest, material, 0);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Graphics.Blit: material is null", log.messages[0]);
}

TEST_F(GraphicsApiTest, APassOutsideTheMaterialIsReported)
{
    Ref<api::Material> material = NewMaterial();
    material->set_name(ScriptString("Tint"));
    LogCapture log;
    api::Graphics::Blit(source, dest, material, 4);
    EXPECT_TRUE(log.Contains("Invalid pass number (4) for Graphics.Blit. Material=Tint, npasses=1"));
}
} // namespace
