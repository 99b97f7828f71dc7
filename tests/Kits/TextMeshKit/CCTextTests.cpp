#include <functional>
#include <string>
#include <vector>
#include "tests/Game/Input/PadSceneTestSupport.h"
#include "Kits/TextMeshKit/CCFont.h"
#include "Kits/TextMeshKit/CCText.h"
#include "Kits/TextMeshKit/CCTextModifier.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Text/Font.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Modules/Font.h"
#include "ScriptAPI/Modules/TextGenerator.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Shaders/Shader.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "tests/Runtime/Text/TextTestFont.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace api = OrvexEngine;

namespace
{
// The wrapper the font ends up with (the scene may have made one already).
Ref<api::Font> WrapperOf(TextRenderingPrivate::Font& font)
{
    Ref<api::Font> made = NewScriptObject<api::Font>();
    return Ref<api::Font>(dynamic_cast<api::Font*>(BindManagedWrapper(made.Get(), font)));
}

// A text box on an object of the input scene, with the test font at size 16.
class TextBoxTest : public inputtest::PadSceneTest
{
protected:
    void SetUp() override
    {
        PadSceneTest::SetUp();
        environment.Begin();
        engineFont = NewTestFont(16);
        fontApi = WrapperOf(*engineFont);
        Ref<api::GameObject> fontHolder = New("Font");
        font = fontHolder->AddComponent<CCFont>();
        font->font = fontApi;
        font->size = 16;
        holder = New("Label");
        text = holder->AddComponent<CCText>();
        text->set_Font(font);
    }
    void TearDown() override
    {
        text = nullptr;
        holder = nullptr;
        font = nullptr;
        PadSceneTest::TearDown();
        fontApi = nullptr;
        DestroyTestFont(engineFont);
        environment.End();
    }

    // Empties the mesh, so that only a new layout fills it again.
    void ClearMesh() { text->get_Mesh()->Clear(); }
    int32_t Vertices() { return text->get_Mesh()->get_vertexCount(); }

    TextTestEnvironment environment;
    TextRenderingPrivate::Font* engineFont = nullptr;
    Ref<api::Font> fontApi;
    Ref<CCFont> font;
    Ref<api::GameObject> holder;
    Ref<CCText> text;
};

std::vector<float> Coordinates(const api::Vector3& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

TEST_F(TextBoxTest, TheSameTextTwiceLaysOutOnce)
{
    text->set_Text(ScriptString("GOAL"));
    const int32_t four = Vertices();
    ASSERT_GT(four, 0);
    ClearMesh();
    text->set_Text(ScriptString("GOAL"));
    EXPECT_EQ(0, Vertices()) << "unchanged text is not laid out again";
    text->set_Text(ScriptString("GOALS"));
    const int32_t five = Vertices();
    EXPECT_EQ(four + 4, five) << "one glyph more";
    ClearMesh();
    text->UpdateText();
    EXPECT_EQ(five, Vertices()) << "UpdateText lays out whatever changed";
}

TEST_F(TextBoxTest, ItsVerticesAreTheScriptingGeneratorsForTheSameSettings)
{
    text->set_Anchor(api::TextAnchor::MiddleCenter);
    text->set_Alignment(api::TextAlignment::Center);
    text->set_Color(api::Color(1.0f, 0.5f, 0.0f, 1.0f));
    text->set_Text(ScriptString("17 / 30"));

    api::TextGenerationSettings settings;
    settings.font = fontApi;
    settings.fontSize = 16;
    settings.color = api::Color(1.0f, 0.5f, 0.0f, 1.0f);
    settings.lineSpacing = 1.0f;
    settings.scaleFactor = 1.0f;
    settings.textAnchor = api::TextAnchor::MiddleCenter;
    settings.horizontalOverflow = api::HorizontalWrapMode::Overflow;
    settings.verticalOverflow = api::VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    settings.pivot = api::Vector2(0.5f, 0.5f);
    Ref<api::TextGenerator> generator = NewScriptObject<api::TextGenerator>();
    ASSERT_TRUE(generator->Populate(ScriptString("17 / 30"), settings));
    const ScriptArray<api::UIVertex> expected = generator->GetVerticesArray();

    const ScriptArray<api::Vector3> vertices = text->get_Mesh()->get_vertices();
    const ScriptArray<api::Color> colors = text->get_Mesh()->get_colors();
    ASSERT_GT(expected.Length(), 0);
    ASSERT_EQ(expected.Length(), vertices.Length());
    for (int32_t i = 0; i < expected.Length(); ++i)
    {
        EXPECT_EQ(Coordinates(expected.Get(i).position), Coordinates(vertices.Get(i))) << "vertex " << i;
        EXPECT_NEAR(0.5f, colors.Get(i).g, 0.01f) << "vertex " << i;
    }
    EXPECT_EQ(7, text->get_Length());
}

TEST_F(TextBoxTest, AFontTextureRebuildLaysItOutAgain)
{
    text->set_Text(ScriptString("17 / 30"));
    ASSERT_GT(Vertices(), 0);
    const int32_t before = Vertices();
    ClearMesh();
    engineFont->InvokeTextureRebuilt();
    EXPECT_EQ(before, Vertices());

    // Another font's rebuild leaves the box alone; a disabled box no longer listens.
    TextRenderingPrivate::Font* other = NewTestFont(20);
    Ref<api::Font> otherApi = WrapperOf(*other);
    ClearMesh();
    other->InvokeTextureRebuilt();
    EXPECT_EQ(0, Vertices());
    text->set_enabled(false);
    engineFont->InvokeTextureRebuilt();
    EXPECT_EQ(0, Vertices());
    otherApi = nullptr;
    DestroyTestFont(other);

    // A destroyed box is no longer called.
    Ref<api::GameObject> gone = New("Gone");
    Ref<CCText> goneText = gone->AddComponent<CCText>();
    goneText->set_Font(font);
    goneText->set_Text(ScriptString("bye"));
    api::Object::DestroyImmediate(RefAs<api::Object>(gone));
    engineFont->InvokeTextureRebuilt();
}

TEST_F(TextBoxTest, TheRenderersOutlineColourReadsBackWhatWasSet)
{
    Ref<api::MeshRenderer> renderer = holder->GetComponent<api::MeshRenderer>();
    ASSERT_TRUE(bool(renderer)) << "the box draws with a mesh renderer of its own object";
    EXPECT_EQ(renderer.Get(), text->get_Renderer().Get());
    // The scene gives text boxes a material whose shader declares an outline colour.
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    shader->SetScriptText("Shader \"Test/Outlined Text\" { Properties { _MainTex (\"t\", 2D) = \"white\" {} "
                          "_OutlineColor (\"o\", Color) = (0,0,0,1) } SubShader { Pass { SetTexture [_MainTex] "
                          "{ combine texture } } } }");
    Ref<api::Shader> shaderApi(dynamic_cast<api::Shader*>(GetManagedWrapperOfObject(shader)));
    Ref<api::Material> shared = NewScriptObject<api::Material>(shaderApi);
    renderer->set_sharedMaterial(shared);
    const api::Color initial = text->get_Renderer()->get_material()->GetColor(ScriptString("_OutlineColor"));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1}), (std::vector<float>{initial.r, initial.g, initial.b, initial.a}));
    const api::Color outline(0.1f, 0.2f, 0.3f, 0.4f);
    text->get_Renderer()->get_material()->SetColor(ScriptString("_OutlineColor"), outline);
    const api::Color read = text->get_Renderer()->get_material()->GetColor(ScriptString("_OutlineColor"));
    EXPECT_EQ((std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}), (std::vector<float>{read.r, read.g, read.b, read.a}));
    Ref<api::Material> instance = text->get_Renderer()->get_material();
    api::Object::DestroyImmediate(RefAs<api::Object>(instance));
    api::Object::DestroyImmediate(RefAs<api::Object>(shared));
    DestroySingleObject(shader);
}

TEST_F(TextBoxTest, SettingsAreStoredAsTheGameExpects)
{
    text->set_Text(ScriptString());
    EXPECT_FALSE(text->get_Text().IsNull()) << "null is stored as empty";
    EXPECT_EQ(0, text->get_Length());
    text->set_Width(-3.0f);
    EXPECT_EQ(0.0f, text->get_Width());
    Ref<CCTextModifier> modifier = NewScriptObject<CCTextModifier>();
    text->set_Modifier(modifier);
    EXPECT_EQ(modifier.Get(), text->get_Modifier().Get());
}

TEST_F(TextBoxTest, AChangedSettingLaysItOutAgainAndAnUnchangedOneDoesNot)
{
    text->set_Text(ScriptString("one two three"));
    struct Change
    {
        const char* name;
        std::function<void()> same;
        std::function<void()> changed;
    };
    const std::vector<Change> changes = {
        {"font", [&] { text->set_Font(font); }, [&] { text->set_Font(Ref<CCFont>()); text->set_Font(font); }},
        {"width", [&] { text->set_Width(text->get_Width()); }, [&] { text->set_Width(40.0f); }},
        {"colour", [&] { text->set_Color(text->get_Color()); }, [&] { text->set_Color(api::Color(0, 0, 0, 1)); }},
        {"anchor", [&] { text->set_Anchor(text->get_Anchor()); },
         [&] { text->set_Anchor(api::TextAnchor::LowerRight); }},
        {"alignment", [&] { text->set_Alignment(text->get_Alignment()); },
         [&] { text->set_Alignment(api::TextAlignment::Right); }},
    };
    for (const Change& change : changes)
    {
        ClearMesh();
        change.same();
        EXPECT_EQ(0, Vertices()) << change.name;
        change.changed();
        EXPECT_GT(Vertices(), 0) << change.name;
    }
}

TEST_F(TextBoxTest, ATextSetWhileInactiveIsLaidOutWhenActivated)
{
    text->set_Text(ScriptString("now"));
    const int32_t three = Vertices();
    holder->SetActive(false);
    ClearMesh();
    text->set_Text(ScriptString("later"));
    EXPECT_EQ(ScriptString("later"), text->get_Text());
    EXPECT_EQ(0, Vertices());
    holder->SetActive(true);
    EXPECT_EQ(three + 8, Vertices());
}

// A character the font has no glyph for draws nothing: the box says which, once a character,
// and the characters the font has are drawn as before.
TEST_F(TextBoxTest, AMissingGlyphIsWarnedOfOnceAndTheRestIsDrawn)
{
    const char16_t units[] = {u'G', 0x4E00, u'L', 0x4E00};
    std::string log = CaptureLog([&] { text->set_Text(ScriptString::FromUtf16(units, 4)); });
    EXPECT_NE(std::string::npos, log.find("has no glyph for U+4E00")) << log;
    EXPECT_EQ(log.find("U+4E00"), log.rfind("U+4E00")) << "one warning for the character: " << log;
    EXPECT_EQ(std::string::npos, log.find("U+0047")) << log;
    EXPECT_GT(Vertices(), 0) << "the glyphs it has";
    log = CaptureLog([&] { text->set_Text(ScriptString::FromUtf16(units, 2)); });
    EXPECT_EQ(std::string::npos, log.find("U+4E00")) << "warned once already: " << log;
}

// A static font has the one size it was made at, the size its font asset names: the box lays
// its text out without asking for a size, so nothing warns of an override, and the glyphs are
// those the font gives at its own size.
TEST_F(TextBoxTest, AStaticFontIsLaidOutAtItsOwnSizeWithoutAnOverride)
{
    text->set_Text(ScriptString("GOAL"));
    const ScriptArray<api::Vector3> dynamic = text->get_Mesh()->get_vertices();
    ASSERT_GT(dynamic.Length(), 0);
    engineFont->SetConvertCase(0);
    std::string log = CaptureLog([&] { text->set_Text(ScriptString("LOAG")); });
    EXPECT_EQ(std::string::npos, log.find("overrides are only supported")) << log;
    EXPECT_EQ(std::string::npos, log.find("has no glyph")) << log;
    EXPECT_EQ(dynamic.Length(), Vertices());
}
