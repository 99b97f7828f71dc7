#include <gtest/gtest.h>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Graphics.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptAPI/Texture2D.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;

namespace
{
// The material overloads are reached through their natives: the Material class is another
// part of the API.
typedef void BlitMaterialNative(ScriptingObject*, ScriptingObject*, ScriptingObject*, int32_t, bool);
typedef void BlitMultiTapNative(ScriptingObject*, ScriptingObject*, ScriptingObject*,
                                const ScriptArray<api::Vector2>&);

class GraphicsApiTest : public RenderingApiTest
{
protected:
    void SetUp() override
    {
        RenderingApiTest::SetUp();
        source = NewScriptObject<api::Texture2D>(8, 8);
        dest = NewScriptObject<api::RenderTexture>(8, 8, 0);
    }
    void TearDown() override
    {
        api::Object::DestroyImmediate(source);
        api::Object::DestroyImmediate(dest);
        RenderingApiTest::TearDown();
    }

    Ref<api::Texture2D> source;
    Ref<api::RenderTexture> dest;
};

TEST_F(GraphicsApiTest, BlitWithANullMaterialLogsAndLeavesTheDestination)
{
    auto* blit = reinterpret_cast<BlitMaterialNative*>(
        ResolveInternalCall("OrvexEngine.Graphics::Internal_BlitMaterial"));
    ASSERT_NE(nullptr, blit);
    LogCapture log;
    blit(source.Get(), dest.Get(), nullptr, -1, true);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("Graphics.Blit: material is null", log.messages[0]);
    EXPECT_FALSE(dest->IsCreated());
    EXPECT_EQ(nullptr, ::RenderTexture::GetActive());
}

TEST_F(GraphicsApiTest, MultiTapReportsAMissingMaterialOrOffsets)
{
    auto* blit = reinterpret_cast<BlitMultiTapNative*>(
        ResolveInternalCall("OrvexEngine.Graphics::Internal_BlitMultiTap"));
    ASSERT_NE(nullptr, blit);
    LogCapture log;
    blit(source.Get(), dest.Get(), nullptr, ScriptArray<api::Vector2>::New(2));
    // A material that is not a material counts as none.
    blit(source.Get(), dest.Get(), source.Get(), ScriptArray<api::Vector2>());
    ASSERT_EQ(2u, log.messages.size());
    EXPECT_EQ("Graphics.BlitMultiTap: material is null", log.messages[0]);
    EXPECT_EQ("Graphics.BlitMultiTap: material is null", log.messages[1]);
    EXPECT_FALSE(dest->IsCreated());
}
} // namespace
