#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/RichText.h"
#include "tests/Runtime/Graphics/TextureTransferTestSupport.h"
#include "tests/Runtime/Text/TextTestFont.h"

using TextRenderingPrivate::Font;

namespace
{
// A font as older builds stored it: a grid font of version 3, or a version-1 layout.
struct LegacyFont
{
    int version = 3;
    std::string name = "Old";
    int32_t asciiStartOffset = 0;
    float kerning = 1.0f;
    float lineSpacing = 10.0f;
    int32_t convertCase = 0;
    float pixelScale = 0.1f;
    bool gridFont = true;
    int32_t countX = 16, countY = 16;
    std::vector<std::pair<int32_t, float>> advances;
    float fontSize = 13.7f;

    template <class T> void Transfer(T& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(asciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(kerning, "m_Kerning");
        transfer.Transfer(lineSpacing, "m_LineSpacing");
        transfer.Transfer(convertCase, "m_ConvertCase");
        transfer.Transfer(pixelScale, "m_PixelScale");
        transfer.Transfer(gridFont, "m_GridFont");
        transfer.Align();
        transfer.Transfer(countX, "m_FontCountX");
        transfer.Transfer(countY, "m_FontCountY");
        transfer.Transfer(advances, "m_PerCharacterKerning");
        transfer.Transfer(fontSize, "m_FontSize");
    }
};

class FontStored : public ::testing::Test
{
protected:
    void SetUp() override { environment.Begin(); }
    void TearDown() override
    {
        for (Object* object : objects)
            DestroySingleObject(object);
        for (Font* font : fonts)
            DestroyTestFont(font);
        environment.End();
    }
    Font& Blank()
    {
        Font* font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
        font->Reset();
        objects.push_back(font);
        return *font;
    }
    Font& ReadLegacy(LegacyFont& legacy)
    {
        TypeTree tree;
        {
            TypeTreeBuildTransfer builder(tree, 0);
            builder.BeginTransfer("Base", "Font", &legacy, 0);
            legacy.Transfer(builder);
            builder.EndTransfer();
        }
        dynamic_array<uint8_t> out;
        {
            StreamWriteTransfer writer(out, 0);
            legacy.Transfer(writer);
        }
        Font& font = Blank();
        TolerantReadTransfer reader(out.data(), out.size(), tree.Root(), 0, kMemFont);
        font.VirtualRedirectTransfer(reader);
        EXPECT_FALSE(reader.HasFailed());
        return font;
    }

    TextTestEnvironment environment;
    std::vector<Object*> objects;
    std::vector<Font*> fonts;
};

TEST_F(FontStored, DynamicFontRoundTripKeepsBytesNamesAndSize)
{
    Font* font = NewTestFont(13);
    fonts.push_back(font);
    const uint16_t a = 'A';
    ASSERT_TRUE(font->CacheFontForText(&a, 1, 0, 0, {}));
    ASSERT_FALSE(font->GetCharacterRects().empty());
    const StoredBytes bytes = WriteStored(*font);

    for (int pass = 0; pass < 2; ++pass)
    {
        Font& copy = Blank();
        if (pass == 0)
            ASSERT_TRUE(ReadStored(copy, bytes));
        else
        {
            TypeTree tree;
            BuildStoredTree(*font, tree);
            ASSERT_TRUE(ReadStoredTolerant(copy, bytes, tree));
        }
        EXPECT_TRUE(copy.IsDynamic());
        EXPECT_TRUE(copy.GetCharacterRects().empty());
        EXPECT_EQ(13, copy.GetFontSize());
        EXPECT_EQ(font->GetFontNames(), copy.GetFontNames());
        ASSERT_EQ(font->GetFontData().size(), copy.GetFontData().size());
        EXPECT_TRUE(std::equal(font->GetFontData().begin(), font->GetFontData().end(), copy.GetFontData().begin()));
        EXPECT_FLOAT_EQ(font->GetAscent(), copy.GetAscent());
    }
}

TEST_F(FontStored, StoredFontSizeIsTruncated)
{
    // Truncated toward zero; values no int holds stay at the int range, not a number reads 0.
    const struct
    {
        float stored;
        int size;
    } cases[] = {{13.7f, 13},
                 {-13.7f, -13},
                 {3e9f, std::numeric_limits<int>::max()},
                 {-3e9f, std::numeric_limits<int>::min()},
                 {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases)
    {
        LegacyFont legacy;
        legacy.version = 4;
        legacy.gridFont = false;
        legacy.fontSize = c.stored;
        EXPECT_EQ(c.size, ReadLegacy(legacy).GetFontSize()) << c.stored;
    }
}

TEST_F(FontStored, VersionThreeGridFontGetsOneEntryPerCell)
{
    LegacyFont legacy;
    legacy.advances = {{17, 0.5f}, {3, 0.25f}};
    Font& font = ReadLegacy(legacy);
    const std::vector<CharacterInfo>& rects = font.GetCharacterRects();
    ASSERT_EQ(256u, rects.size());
    EXPECT_EQ(17u, rects[17].index);
    EXPECT_FLOAT_EQ(1.0f / 16.0f, rects[17].uv.x);
    EXPECT_FLOAT_EQ(1.0f - 2.0f / 16.0f, rects[17].uv.y);
    EXPECT_FLOAT_EQ(1.0f / 16.0f, rects[17].uv.width);
    EXPECT_FLOAT_EQ(0.5f, rects[17].width);
    EXPECT_FLOAT_EQ(0.25f, rects[3].width);
    EXPECT_FLOAT_EQ(1.0f, rects[4].width);
    EXPECT_FLOAT_EQ(-16.0f, font.GetPixelScale());
}

TEST_F(FontStored, VersionOneLineSpacingGainsOne)
{
    LegacyFont legacy;
    legacy.version = 1;
    legacy.gridFont = false;
    EXPECT_FLOAT_EQ(11.0f, ReadLegacy(legacy).GetLineSpacing());
}
// Writes the fuzz seeds when asked: ORVEX_WRITE_FONT_SEEDS names the corpus folder. The first
// byte of a seed picks the read pass (see the fuzz target).
TEST_F(FontStored, WritesFuzzSeedsWhenAsked)
{
    const char* folder = std::getenv("ORVEX_WRITE_FONT_SEEDS");
    if (folder == nullptr)
        GTEST_SKIP() << "seeds are written on request";
    auto Write = [&](const char* name, uint8_t pass, const StoredBytes& bytes) {
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.put(char(pass));
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    };
    // A dynamic font with a few bytes of font data, so seeds stay small; FreeType refuses them.
    Font& dynamic = Blank();
    dynamic.SetConvertCase(kDynamicFontConvertCase);
    dynamic.SetFontSize(13);
    dynamic.GetFontNames() = {"DejaVu Sans", "Arial"};
    const char header[] = "\0\1\0\0\0\x0c\0\x80\0\3\0\x40";
    dynamic.GetFontData().resize(sizeof(header));
    std::copy(header, header + sizeof(header), dynamic.GetFontData().begin());
    Write("dynamic", 0, WriteStored(dynamic));
    Write("dynamic_tolerant", 2, WriteStored(dynamic));
    TypeTree swappedTree;
    Write("dynamic_swapped", 1, WriteStoredOtherByteOrder(dynamic, swappedTree));

    Font& fixed = Blank();
    CharacterInfo a;
    a.index = 'A';
    a.uv = Rectf(0.0f, 0.5f, 0.25f, -0.5f);
    a.vert = Rectf(0.0f, 0.0f, 8.0f, -12.0f);
    a.width = 9.0f;
    CharacterInfo listed = a;
    listed.index = uint32_t(-1);
    fixed.GetCharacterRects() = {a, listed};
    fixed.SetConvertCase(1);
    fixed.SetFontSize(12);
    fixed.GetKerningValues().push_back({{uint16_t('A'), uint16_t('V')}, -1.0f});
    Write("static_upper_case", 0, WriteStored(fixed));
    TypeTree fixedTree;
    Write("static_tolerant_swapped", 3, WriteStoredOtherByteOrder(fixed, fixedTree));
}
} // namespace
