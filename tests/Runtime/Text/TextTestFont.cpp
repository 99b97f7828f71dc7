#include "tests/Runtime/Text/TextTestFont.h"
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Platform/Host/FontLookup.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"

using TextRenderingPrivate::Font;

std::string DejaVuSansPath()
{
    return FindSystemFontFile("DejaVu Sans");
}

std::vector<char> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void TextTestEnvironment::Begin()
{
    Object::InitializeAllClasses();
    m_StartedFreeType = GetFontFreeTypeLibrary() == nullptr;
    if (m_StartedFreeType)
        InitializeFontFreeType();
    GraphicsCaps& caps = GetGraphicsCaps();
    m_MaxTextureSize = caps.maxTextureSize;
    m_ThroughImage = caps.updatesTexturesThroughImage;
    caps.maxTextureSize = 8192;
    caps.updatesTexturesThroughImage = true;
}

void TextTestEnvironment::End()
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.maxTextureSize = m_MaxTextureSize;
    caps.updatesTexturesThroughImage = m_ThroughImage;
    if (m_StartedFreeType)
        CleanupFontFreeType();
    m_StartedFreeType = false;
}

Font* NewTestFont(int fontSize, int padding, int spacing)
{
    Font* font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D), 0, kMemTexture, ObjectCreationMode::Default));
    font->Reset();
    texture->Reset();
    font->SetConvertCase(kDynamicFontConvertCase);
    font->SetFontSize(fontSize);
    font->SetCharacterPadding(padding);
    font->SetCharacterSpacing(spacing);
    font->SetAscent(0.0f);
    font->SetLineSpacing(0.0f);
    const std::vector<char> bytes = ReadFileBytes(DejaVuSansPath());
    font->GetFontData().resize(bytes.size());
    std::copy(bytes.begin(), bytes.end(), font->GetFontData().begin());
    font->GetFontNames().assign(1, "Arial");
    font->SetTexture(PPtr<Texture>(texture));
    font->AfterLoad(AfterLoadMode::LoadedFromFile);
    return font;
}

Texture2D* FontTexture2D(Font& font)
{
    Texture* texture = font.GetTexturePPtr().Get();
    return texture != nullptr && texture->IsDerivedFrom(ClassID(Texture2D)) ? static_cast<Texture2D*>(texture)
                                                                              : nullptr;
}

void DestroyTestFont(Font* font)
{
    if (font == nullptr)
        return;
    Texture* texture = font->GetTexturePPtr().Get();
    DestroySingleObject(font);
    if (texture != nullptr)
        DestroySingleObject(texture);
}

namespace
{
struct ReferenceFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ReferenceFace()
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, DejaVuSansPath().c_str(), 0, &face);
    }
    ~ReferenceFace()
    {
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
};
} // namespace

ReferenceMetrics ReferenceFontMetrics(int size)
{
    ReferenceFace ref;
    FT_Set_Pixel_Sizes(ref.face, FT_UInt(size), 0);
    ReferenceMetrics metrics;
    const float ppem = float(ref.face->size->metrics.y_ppem);
    metrics.ascent = float(ref.face->ascender) * ppem / float(ref.face->units_per_EM);
    metrics.lineSpacing = float(ref.face->height) * ppem / float(ref.face->units_per_EM);
    return metrics;
}

ReferenceGlyph ReferenceGlyphOf(int character, int size)
{
    ReferenceFace ref;
    FT_Set_Char_Size(ref.face, 0, FT_F26Dot6(size * 64), 72, 72);
    ReferenceGlyph glyph;
    if (FT_Load_Char(ref.face, FT_ULong(character), FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_Bitmap& bitmap = ref.face->glyph->bitmap;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.left = ref.face->glyph->bitmap_left;
    glyph.top = ref.face->glyph->bitmap_top;
    glyph.advance = float(std::floor(double(ref.face->glyph->advance.x) / 64.0 + 0.5));
    for (int r = 0; r < glyph.height; ++r)
        for (int c = 0; c < glyph.width; ++c)
            glyph.pixels.push_back(bitmap.buffer[r * bitmap.pitch + c]);
    return glyph;
}
