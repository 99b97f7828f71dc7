#include <gtest/gtest.h>
#include <string>
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIText.h"
#include "Runtime/Text/RichText.h"
#include "ScriptAPI/Modules/GUIText.h"
#include "ScriptAPI/Rendering/Material.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"
#include "tests/Runtime/Text/TextTestFont.h"

using TextRenderingPrivate::Font;

namespace
{
class BuiltinFontTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.Begin();
        std::string error;
        ASSERT_TRUE(resources.Load("BuiltinFontTest", error)) << error;
    }
    void TearDown() override
    {
        resources.Unload();
        environment.End();
    }
    TextTestEnvironment environment;
    BuiltinResourcesTestScope resources;
};

TEST_F(BuiltinFontTest, ArialIsADynamicDejaVuSansFont)
{
    Font* font = TextRenderingPrivate::GetBuiltinFont();
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(16, font->GetFontSize());
    EXPECT_EQ(ReadFileBytes(DejaVuSansPath()).size(), font->GetFontData().size());
    ASSERT_EQ(2u, font->GetFontNames().size());
    EXPECT_EQ("DejaVu Sans", font->GetFontNames()[0]);
    EXPECT_EQ("Arial", font->GetFontNames()[1]);
    EXPECT_FLOAT_EQ(ReferenceFontMetrics(16).ascent, font->GetAscent());

    Texture* texture = font->GetTexturePPtr().Get();
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->IsDerivedFrom(ClassID(Texture2D)));
    Material* material = font->GetMaterial().Get();
    ASSERT_NE(nullptr, material);
    ASSERT_NE(nullptr, material->GetShader());
    EXPECT_STREQ("GUI/Text Shader", material->GetShader()->GetName());

    const uint16_t a = 'A';
    EXPECT_TRUE(font->CacheFontForText(&a, 1, 0, 0, std::vector<TextFormatTag>()));
    EXPECT_FLOAT_EQ(ReferenceGlyphOf('A', 16).advance, font->GetCharacterAdvance('A', 0, 0));
}

TEST_F(BuiltinFontTest, TextMaterialIsAWhiteTextShaderMaterial)
{
    Material* material = GetBuiltinResourceManager().GetResource<Material>("Font.mat");
    ASSERT_NE(nullptr, material);
    EXPECT_EQ("Font Material", std::string(material->GetName()));
    ASSERT_NE(nullptr, material->GetShader());
    EXPECT_STREQ("GUI/Text Shader", material->GetShader()->GetName());
    EXPECT_NE(material, TextRenderingPrivate::GetBuiltinFont()->GetMaterial().Get());
}

TEST_F(BuiltinFontTest, ScriptAccessGivesAGUITextItsOwnCopyOfTheTextMaterial)
{
    LogCapture log;
    Orvex::GameObject& object = CreateGameObjectWithComponents("Score", "Transform", "GUIText", nullptr);
    auto& text = *static_cast<TextRenderingPrivate::GUIText*>(object.GetComponentByClassID(ClassID(GUIText)));
    Ref<OrvexEngine::GUIText> handle = NewScriptObject<OrvexEngine::GUIText>();
    BindManagedWrapper(handle.Get(), text);

    // Without a script host no material wrapper is made; the copy is seen on the native side.
    handle->get_material();
    Material* instance = text.GetMaterial();
    ASSERT_NE(nullptr, instance);
    EXPECT_EQ("Font Material (Instance)", std::string(instance->GetName()));
    EXPECT_NE(GetBuiltinResourceManager().GetResource<Material>("Font.mat"), instance);
    handle->get_material();
    EXPECT_EQ(instance, text.GetMaterial());
    handle = Ref<OrvexEngine::GUIText>();
    DestroyObjectImmediate(&object);
}
} // namespace
