#include "Tools/PlayerDataBuilder/LanguageFontAssets.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Text/Font.h"
#include "Tools/PlayerDataBuilder/LanguageFontSource.h"
#include "Tools/PlayerDataBuilder/ScriptFieldAuthoring.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"
#include "Platform/ScriptingRuntime/ScriptValue.h"

using TextRenderingPrivate::Font;

namespace
{
// Empty texels between glyphs, so that filtering at a glyph's edge never takes up a neighbour.
constexpr int kGlyphGap = 1;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

bool PatternHas(FcPattern* font, const char* object, const std::string& wanted)
{
    FcChar8* value = nullptr;
    for (int index = 0; FcPatternGetString(font, object, index, &value) == FcResultMatch; ++index)
        if (value != nullptr && Lower(reinterpret_cast<const char*>(value)) == Lower(wanted))
            return true;
    return false;
}

struct Glyph
{
    uint32_t character = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0.0f;
    std::vector<uint8_t> pixels;
    int x = 0, y = 0;
};

class FaceHolder
{
public:
    ~FaceHolder()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

std::string CodeName(uint32_t character)
{
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", unsigned(character));
    return text;
}

// Shelves of the glyphs, tallest first, in a texture of side by side texels; false when they
// do not fit.
bool Pack(std::vector<Glyph*>& order, int side)
{
    int x = kGlyphGap, y = kGlyphGap, shelf = 0;
    for (Glyph* glyph : order)
    {
        if (glyph->width + 2 * kGlyphGap > side)
            return false;
        if (x + glyph->width + kGlyphGap > side)
        {
            x = kGlyphGap;
            y += shelf + kGlyphGap;
            shelf = 0;
        }
        if (y + glyph->height + kGlyphGap > side)
            return false;
        glyph->x = x;
        glyph->y = y;
        x += glyph->width + kGlyphGap;
        shelf = std::max(shelf, glyph->height);
    }
    return true;
}
} // namespace

bool FindLanguageFontFile(const std::string& family, const std::string& style, std::string& file, int& faceIndex)
{
    file.clear();
    faceIndex = 0;
    if (family.empty() || !FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr)
        return false;
    // fontconfig always offers a substitute: only the asked family and style answer.
    FcChar8* path = nullptr;
    int index = 0;
    if (PatternHas(font, FC_FAMILY, family) && (style.empty() || PatternHas(font, FC_STYLE, style)) &&
        FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
    {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
            faceIndex = index;
    }
    FcPatternDestroy(font);
    return !file.empty();
}

bool DrawLanguageFont(const std::string& name, const ContentLanguageFont& recipe,
                      const std::vector<uint32_t>& characters, LanguageFontObjects& made, std::string& error)
{
    const std::string what = "the language font " + name + " (" + recipe.family +
                             (recipe.style.empty() ? "" : " " + recipe.style) + ")";
    std::string file;
    int faceIndex = 0;
    if (!FindLanguageFontFile(recipe.family, recipe.style, file, faceIndex))
    {
        error = what + ": the font is not installed";
        return false;
    }
    FaceHolder holder;
    if (FT_Init_FreeType(&holder.library) != 0 ||
        FT_New_Face(holder.library, file.c_str(), FT_Long(faceIndex), &holder.face) != 0 ||
        FT_Set_Pixel_Sizes(holder.face, 0, FT_UInt(recipe.size)) != 0)
    {
        error = what + ": cannot read " + file;
        return false;
    }
    FT_Face face = holder.face;
    const float units = face->units_per_EM > 0 ? float(face->units_per_EM) : 1.0f;
    const float ascent = face->units_per_EM > 0 ? float(face->ascender) * float(recipe.size) / units
                                                : float(face->size->metrics.ascender) / 64.0f;
    const float lineSpacing = face->units_per_EM > 0 ? float(face->height) * float(recipe.size) / units
                                                     : float(face->size->metrics.height) / 64.0f;

    std::vector<Glyph> glyphs(characters.size());
    for (size_t i = 0; i < characters.size(); ++i)
    {
        Glyph& glyph = glyphs[i];
        glyph.character = characters[i];
        const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(glyph.character));
        // A blank stands in for nothing: a character the font lacks is an error, not a gap.
        if (index == 0 && glyph.character != ' ')
        {
            error = what + ": " + file + " has no glyph for " + CodeName(glyph.character);
            return false;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        {
            error = what + ": cannot draw " + CodeName(glyph.character) + " from " + file;
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.advance = float(std::floor(double(slot->advance.x) / 64.0 + 0.5));
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && glyph.width * glyph.height > 0)
        {
            error = what + ": " + CodeName(glyph.character) + " of " + file + " is no grey bitmap";
            return false;
        }
        glyph.pixels.resize(size_t(glyph.width) * size_t(glyph.height));
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, glyph.width,
                        glyph.pixels.begin() + std::ptrdiff_t(row) * glyph.width);
    }

    std::vector<Glyph*> order;
    for (Glyph& glyph : glyphs)
        order.push_back(&glyph);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int side = 64;
    while (side <= kMaxLanguageFontTexture && !Pack(order, side))
        side *= 2;
    if (side > kMaxLanguageFontTexture)
    {
        error = what + ": " + std::to_string(glyphs.size()) + " glyphs at " + std::to_string(recipe.size) +
                " pixels do not fit a " + std::to_string(kMaxLanguageFontTexture) + " x " +
                std::to_string(kMaxLanguageFontTexture) + " texture; give the font a smaller size";
        return false;
    }
    std::vector<uint8_t> texels(size_t(side) * size_t(side), 0);
    for (const Glyph& glyph : glyphs)
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(glyph.pixels.begin() + std::ptrdiff_t(row) * glyph.width, glyph.width,
                        texels.begin() + std::ptrdiff_t(glyph.y + row) * side + glyph.x);

    made.texture = CreateTexture2DAsset(name.c_str(), side, side, kTexFormatAlpha8, texels.data(), false);
    made.font = static_cast<Font*>(Object::Produce(ClassID(Font), 0, kMemFont, ObjectCreationMode::Default));
    if (made.texture == nullptr || made.font == nullptr)
    {
        error = what + ": its texture or font cannot be made";
        return false;
    }
    Font& font = *made.font;
    font.Reset();
    font.SetName(name.c_str());
    font.SetFontSize(recipe.size);
    font.SetAscent(ascent);
    font.SetLineSpacing(lineSpacing);
    font.SetTexture(PPtr<Texture>(made.texture));
    font.GetFontNames().assign(1, recipe.family);
    std::vector<CharacterInfo>& rects = font.GetCharacterRects();
    for (const Glyph& glyph : glyphs)
    {
        CharacterInfo info;
        info.index = glyph.character;
        // As the dynamic fonts place theirs: the quad from the pen at the baseline, the texture's
        // rows top down from the glyph's top.
        info.vert = Rectf(float(glyph.left), float(glyph.top) - ascent, float(glyph.width), -float(glyph.height));
        info.uv = Rectf(float(glyph.x) / float(side), float(glyph.y + glyph.height) / float(side),
                        float(glyph.width) / float(side), -float(glyph.height) / float(side));
        info.width = glyph.advance;
        rects.push_back(info);
    }
    font.RebuildCharacterLookup();

    return true;
}

bool MakeLanguageFont(const std::string& name, const ContentLanguageFont& recipe,
                      const std::vector<uint32_t>& characters, MonoScript& script, LanguageFontObjects& made,
                      std::string& error)
{
    if (!DrawLanguageFont(name, recipe, characters, made, error))
        return false;
    const std::string what = "the language font " + name;
    made.gameObject = &CreateGameObjectWithComponents(name.c_str(), "Transform", nullptr);
    made.component = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    if (made.component == nullptr)
    {
        error = what + ": the class MonoBehaviour cannot be produced";
        return false;
    }
    made.component->Reset();
    // Bound before it joins its game object, and joined without notification: no kit code runs here.
    made.component->SetScript(script.GetInstanceID());
    made.gameObject->AddComponentWithoutNotification(*made.component);
    if (made.component->GetInstance() == nullptr)
    {
        error = what + ": the script class CCFont is not found";
        return false;
    }
    if (!SetScriptFieldObject(*made.component, "font", made.font, error) ||
        !SetScriptFieldValue(*made.component, "size", ScriptValue(int32_t(made.font->GetFontSize())), error))
    {
        error = what + ": " + error;
        return false;
    }
    return true;
}
