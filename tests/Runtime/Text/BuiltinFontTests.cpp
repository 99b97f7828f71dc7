#include <gtest/gtest.h>
#include <string>
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichText.h"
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
} // namespace
