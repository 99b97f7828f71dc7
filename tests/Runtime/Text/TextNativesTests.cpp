#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontCallbacks.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Text/TextMeshCache.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextMesh.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using TextRenderingPrivate::Font;
using TextRenderingPrivate::TextMesh;

namespace
{
class TextNativesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { CameraTestObjects::SetUpSuite(); }
    static void TearDownTestSuite() { CameraTestObjects::TearDownSuite(); }
    void SetUp() override
    {
        environment.Begin();
        TextMesh::InitializeClass();
        font = NewTestFont(16);
        object = &CreateGameObjectWithComponents("Text", "Transform", "TextMesh", nullptr);
        mesh = static_cast<TextMesh*>(object->GetComponentByClassID(ClassID(TextMesh)));
        mesh->SetFont(font);
        // No script host here: the wrappers are made and bound as the host would.
        meshApi = NewScriptObject<api::TextMesh>();
        fontApi = NewScriptObject<api::Font>();
        BindManagedWrapper(meshApi.Get(), *mesh);
        BindManagedWrapper(fontApi.Get(), *font);
    }
    void TearDown() override
    {
        meshApi = Ref<api::TextMesh>();
        fontApi = Ref<api::Font>();
        DestroyObjectImmediate(object);
        TextMeshCache::Flush();
        DestroyTestFont(font);
        environment.End();
    }

    TextTestEnvironment environment;
    Font* font = nullptr;
    Orvex::GameObject* object = nullptr;
    TextMesh* mesh = nullptr;
    Ref<api::TextMesh> meshApi;
    Ref<api::Font> fontApi;
};

TEST_F(TextNativesTest, TextMeshPropertiesReachTheComponent)
{
    ASSERT_NE(nullptr, meshApi.Get());
    const int before = mesh->GetRebuildCount();
    meshApi->set_text(ScriptString("Goal"));
    meshApi->set_text(ScriptString("Goal"));
    EXPECT_EQ(before + 1, mesh->GetRebuildCount());
    EXPECT_EQ("Goal", std::string(meshApi->get_text().View()));

    meshApi->set_fontSize(24);
    meshApi->set_fontStyle(api::FontStyle::Bold);
    meshApi->set_alignment(api::TextAlignment::Right);
    EXPECT_EQ(24, meshApi->get_fontSize());
    EXPECT_EQ(api::FontStyle::Bold, meshApi->get_fontStyle());
    EXPECT_EQ(api::TextAlignment::Right, meshApi->get_alignment());
    EXPECT_EQ(fontApi.Get(), meshApi->get_font().Get());
}

TEST_F(TextNativesTest, AnAnchorOf65535ReadsBackAsMinusOne)
{
    meshApi->set_anchor(api::TextAnchor(65535));
    EXPECT_EQ(-1, int32_t(meshApi->get_anchor()));
}

TEST_F(TextNativesTest, ColoursAreClampedThenTruncated)
{
    meshApi->set_color(api::Color(-0.5f, 1.5f, 0.5f, 1.0f));
    const ColorRGBA32 color = mesh->GetColor();
    EXPECT_EQ(0, color.r);
    EXPECT_EQ(255, color.g);
    EXPECT_EQ(127, color.b);
    EXPECT_EQ(255, color.a);
}

TEST_F(TextNativesTest, ANullComponentRaisesNullReference)
{
    typedef int32_t (*GetFontSize)(const ScriptingObject*);
    GetFontSize call = reinterpret_cast<GetFontSize>(ResolveInternalCall("OrvexEngine.TextMesh::get_fontSize"));
    ASSERT_NE(nullptr, call);
    EXPECT_THROW(call(nullptr), NullReferenceException);
}

TEST_F(TextNativesTest, FontNamesDynamicAndCharacterInfo)
{
    ASSERT_NE(nullptr, fontApi.Get());
    font->GetFontNames() = {"DejaVu Sans", "Arial"};
    ScriptArray<ScriptString> names = fontApi->get_fontNames();
    ASSERT_EQ(2, names.Length());
    EXPECT_EQ("Arial", std::string(names.Get(1).View()));
    EXPECT_TRUE(fontApi->get_dynamic());

    api::CharacterInfo info;
    info.index = 7;
    EXPECT_FALSE(fontApi->GetCharacterInfo(u'W', info, 20, api::FontStyle::Normal));
    EXPECT_EQ(7, info.index);

    fontApi->RequestCharactersInTexture(ScriptString("W"), 20, api::FontStyle::Normal);
    ASSERT_TRUE(fontApi->GetCharacterInfo(u'W', info, 20, api::FontStyle::Normal));
    EXPECT_EQ('W', info.index);
    EXPECT_EQ(20, info.size);
    EXPECT_FLOAT_EQ(ReferenceGlyphOf('W', 20).advance, info.width);
    EXPECT_EQ(int32_t(font->GetAscent()), info.ascent);
    EXPECT_GT(info.get_glyphWidth(), 0);
}

TEST_F(TextNativesTest, ATextureRebuildRaisesTheStaticEventThenTheFontsCallback)
{
    std::vector<std::string> heard;
    api::Font::textureRebuilt += api::FontTextureRebuiltHandler::OfCallable(
        [&heard, this](const Ref<api::Font>& rebuilt) {
            heard.push_back(rebuilt.Get() == fontApi.Get() ? "event" : "other");
        });
    api::FontTextureRebuildCallback own;
    own += api::FontTextureRebuildCallback::OfCallable([&heard] { heard.push_back("own"); });
    fontApi->set_textureRebuildCallback(own);
    RaiseFontTextureRebuilt(*font);
    api::Font::textureRebuilt.Clear();
    EXPECT_EQ((std::vector<std::string>{"event", "own"}), heard);
}

TEST_F(TextNativesTest, AnExceptionFromAListenerIsLoggedAndGoesNoFurther)
{
    api::FontTextureRebuildCallback own;
    own += api::FontTextureRebuildCallback::OfCallable([] { throw ArgumentException("listener failed"); });
    fontApi->set_textureRebuildCallback(own);
    LogCapture log;
    EXPECT_NO_THROW(RaiseFontTextureRebuilt(*font));
    EXPECT_TRUE(log.Contains("ArgumentException: listener failed"));
}

TEST(TextNativesRegistration, EveryTextCallIsRegisteredByName)
{
    const char* const names[] = {
        "GUIText::set_text", "GUIText::get_material", "GUIText::INTERNAL_CALL_Internal_SetPixelOffset",
        "GUIText::set_alignment", "GUIText::set_anchor", "GUIText::INTERNAL_set_color", "TextMesh::get_text",
        "TextMesh::set_text", "TextMesh::get_font", "TextMesh::set_font", "TextMesh::get_fontSize",
        "TextMesh::set_fontSize", "TextMesh::get_fontStyle", "TextMesh::set_fontStyle", "TextMesh::get_alignment",
        "TextMesh::set_alignment", "TextMesh::get_anchor", "TextMesh::set_anchor", "TextMesh::INTERNAL_set_color",
        "Font::get_material", "Font::get_fontNames", "Font::RequestCharactersInTexture", "Font::GetCharacterInfo",
        "Font::get_dynamic", "TextGenerator::Init", "TextGenerator::Dispose_cpp",
        "TextGenerator::INTERNAL_CALL_Populate_Internal_cpp", "TextGenerator::get_rectExtents",
        "TextGenerator::get_vertexCount", "TextGenerator::GetVerticesInternal", "TextGenerator::GetVerticesArray",
        "TextGenerator::get_characterCount", "TextGenerator::GetCharactersInternal",
        "TextGenerator::GetCharactersArray", "TextGenerator::get_lineCount", "TextGenerator::GetLinesInternal",
        "TextGenerator::GetLinesArray", "TextGenerator::get_fontSizeUsedForBestFit"};
    EXPECT_EQ(38u, std::size(names));
    for (const char* name : names)
        EXPECT_NE(nullptr, ResolveInternalCall((std::string("OrvexEngine.") + name).c_str())) << name;
}

TEST(CharacterInfoApi, FlippedSwapsBottomRightAndTopLeft)
{
    api::CharacterInfo info;
    info.uv = api::Rect(0.25f, 0.5f, 0.125f, 0.0625f);
    info.vert = api::Rect(1.0f, -2.0f, 8.0f, -12.5f);
    info.flipped = true;
    EXPECT_EQ(12, info.get_glyphHeight());
    EXPECT_FLOAT_EQ(0.25f, info.get_uvBottomRight().x);
    EXPECT_FLOAT_EQ(0.5625f, info.get_uvBottomRight().y);
    EXPECT_FLOAT_EQ(0.375f, info.get_uvTopLeft().x);
    EXPECT_FLOAT_EQ(0.5f, info.get_uvTopLeft().y);
    EXPECT_FLOAT_EQ(0.25f, info.get_uvBottomLeft().x);
    EXPECT_FLOAT_EQ(0.375f, info.get_uvTopRight().x);
    EXPECT_EQ(-2, info.get_maxY());
}

TEST(UIVertexApi, SimpleVertFacesBackWithTheDefaults)
{
    EXPECT_EQ(sizeof(api::UIVertex), 60u);
    EXPECT_FLOAT_EQ(-1.0f, api::UIVertex::simpleVert.normal.z);
    EXPECT_EQ(255, api::UIVertex::simpleVert.color.a);
    EXPECT_FLOAT_EQ(-1.0f, api::UIVertex::simpleVert.tangent.w);
}
} // namespace
