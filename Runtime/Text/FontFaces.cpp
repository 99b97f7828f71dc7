#include "Runtime/Text/FontFaces.h"
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include "Platform/Host/FontLookup.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontLibraryGlue.h"

namespace
{
struct SystemFontFile
{
    std::string path;
    int faceIndex = 0;
};
typedef std::map<FontFaceKey, SystemFontFile> SystemFontRegistry;

FT_Library gLibrary = nullptr;
bool gFreeTypeStarted = false;
SystemFontRegistry* gRegistry = nullptr;
FT_Bitmap gConversionBitmap;
bool gHasConversionBitmap = false;

const char* const kCanonicalStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

SystemFontRegistry& Registry()
{
    if (gRegistry == nullptr)
        gRegistry = new SystemFontRegistry();
    return *gRegistry;
}

void RegisterSystemFace(const FontFaceKey& key, const SystemFontFile& file, const char* styleName)
{
    SystemFontRegistry& registry = Registry();
    auto found = registry.find(key);
    if (found == registry.end())
    {
        registry.emplace(key, file);
        return;
    }
    if (found->second.path == file.path && found->second.faceIndex == file.faceIndex)
        return;
    if (styleName != nullptr && std::string(styleName) == kCanonicalStyleNames[key.style & 3u])
        found->second = file;
}

FT_Face LoadSystemFace(FontFaceMap& faces, const FontFaceKey& key)
{
    if (gLibrary == nullptr)
        return nullptr;
    std::string path;
    int index = 0;
    if (!LookupSystemFontFace(key, path, index))
    {
        const std::string found = GetFontPath(key.family.c_str());
        if (found.empty())
            return nullptr;
        RegisterFontFileFaces(found);
        if (!LookupSystemFontFace(key, path, index))
            return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(gLibrary, path.c_str(), index, &face) != 0)
        face = nullptr;
    faces[key] = face;
    return face;
}

FT_Face FindFaceWithCharacter(FontFaceMap& faces, const FontFaceKey& key,
                              const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks, int character,
                              FT_UInt& glyphIndex)
{
    FT_Face face = FindFace(faces, key, fallbacks);
    if (face != nullptr && (glyphIndex = FT_Get_Char_Index(face, FT_ULong(character))) != 0)
        return face;
    if (key.style != 0)
    {
        FontFaceKey plain{key.family, 0};
        face = FindFace(faces, plain, fallbacks);
        if (face != nullptr && (glyphIndex = FT_Get_Char_Index(face, FT_ULong(character))) != 0)
            return face;
    }
    glyphIndex = 0;
    return nullptr;
}

// The size object notes the character height it was last given through SetFaceCharHeight
// (FreeType leaves its `generic` field to clients); size changes of our own clear the note.
void* CharSizeNote(FT_F26Dot6 height)
{
    return reinterpret_cast<void*>((uintptr_t(height) << 1) | 1u);
}

} // namespace

void SetFaceDrawnStyle(FT_Face face, bool widen, bool slant)
{
    // The face notes the drawn style it was last given here in its `generic` field (FreeType
    // leaves it to clients, and nothing else sets a face's transform): a request draws glyph
    // after glyph in one style, and each transform set costs the load after it.
    void* const note = reinterpret_cast<void*>(uintptr_t(1) | (uintptr_t(widen) << 1) | (uintptr_t(slant) << 2));
    if (face->generic.data == note)
        return;
    FT_Matrix matrix;
    matrix.xx = widen ? 0x14000 : 0x10000;
    matrix.xy = slant ? 0x4000 : 0;
    matrix.yx = 0;
    matrix.yy = 0x10000;
    FT_Set_Transform(face, &matrix, nullptr);
    face->generic.data = note;
}

bool SetFaceCharHeight(FT_Face face, long height)
{
    FT_Size size = face->size;
    // A size set around us shows in the pixel sizes, which the note alone would miss.
    const FT_UShort ppem = FT_UShort((height + 32) >> 6);
    if (size != nullptr && size->generic.data == CharSizeNote(height) && size->metrics.x_ppem == ppem &&
        size->metrics.y_ppem == ppem)
        return true;
    if (size != nullptr)
        size->generic.data = nullptr;
    if (FT_Set_Char_Size(face, 0, height, 72, 72) != 0)
        return false;
    if (face->size != nullptr)
        face->size->generic.data = CharSizeNote(height);
    return true;
}

namespace
{
bool RemoveFirst(std::string& name, const char* part)
{
    const size_t at = name.find(part);
    if (at == std::string::npos)
        return false;
    name.erase(at, std::char_traits<char>::length(part));
    return true;
}

FT_Int32 LoadFlagsForMode(int mode)
{
    switch (mode)
    {
    case 0:
    case 3: return FT_LOAD_NO_HINTING;
    case 1: return FT_LOAD_DEFAULT;
    case 2: return FT_LOAD_TARGET_MONO;
    default: ErrorString("Unknown font rendering mode."); return FT_LOAD_NO_HINTING;
    }
}
} // namespace

FT_Library GetFontFreeTypeLibrary()
{
    return gLibrary;
}

void InitializeFontFreeType()
{
    CreateFontFallbackLists();
    if (gFreeTypeStarted)
        return;
    // A library that failed to start is not recorded as started: no face opens and
    // clean-up releases nothing.
    if (InitFontLibrary(GetFontMemoryTemplate(), &gLibrary) != 0)
    {
        ErrorString("Could not initialize FreeType");
        gLibrary = nullptr;
        gFreeTypeStarted = false;
        return;
    }
    gFreeTypeStarted = true;
}

void CleanupFontFreeType()
{
    if (gHasConversionBitmap && gLibrary != nullptr)
        FT_Bitmap_Done(gLibrary, &gConversionBitmap);
    gHasConversionBitmap = false;
    if (gFreeTypeStarted)
        DoneFontLibrary(gLibrary);
    gLibrary = nullptr;
    gFreeTypeStarted = false;
    delete gRegistry;
    gRegistry = nullptr;
    DestroyFontFallbackLists();
}

void RegisterFontFileFaces(const std::string& path)
{
    if (gLibrary == nullptr)
        return;
    long faceCount = 1;
    for (long n = 0; n < faceCount; ++n)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(gLibrary, path.c_str(), n, &face) != 0)
            continue;
        faceCount = face->num_faces;
        if (face->family_name != nullptr && (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0)
        {
            unsigned style = 0;
            if (face->style_flags & FT_STYLE_FLAG_BOLD)
                style |= 1;
            if (face->style_flags & FT_STYLE_FLAG_ITALIC)
                style |= 2;
            RegisterSystemFace(FontFaceKey{face->family_name, style}, SystemFontFile{path, int(n)},
                               face->style_name);
        }
        FT_Done_Face(face);
    }
}

bool LookupSystemFontFace(const FontFaceKey& key, std::string& path, int& faceIndex)
{
    SystemFontRegistry& registry = Registry();
    auto found = registry.find(key);
    if (found == registry.end())
        return false;
    path = found->second.path;
    faceIndex = found->second.faceIndex;
    return true;
}

FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key,
                 const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks)
{
    auto own = faces.find(key);
    if (own != faces.end())
        return own->second;
    for (const PPtr<TextRenderingPrivate::Font>& reference : fallbacks)
    {
        TextRenderingPrivate::Font* fallback = reference.Get();
        if (fallback == nullptr)
            continue;
        FontFaceMap& theirs = fallback->GetFaceMap();
        auto found = theirs.find(key);
        if (found != theirs.end())
            return found->second;
    }
    return LoadSystemFace(faces, key);
}

FT_Face FindFaceForFontNames(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks, unsigned style,
                             int character, FT_UInt& glyphIndex)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = FindFaceWithCharacter(faces, FontFaceKey{name, style}, fallbacks, character, glyphIndex))
            return face;
        std::string shortened = name;
        unsigned shortenedStyle = style;
        if (RemoveFirst(shortened, " Bold"))
            shortenedStyle |= 1;
        if (RemoveFirst(shortened, " Italic"))
            shortenedStyle |= 2;
        if (FT_Face face = FindFaceWithCharacter(faces, FontFaceKey{shortened, shortenedStyle}, fallbacks, character, glyphIndex))
            return face;
    }
    for (const std::string& name : GetOSFallbackFontNames())
    {
        if (FT_Face face = FindFaceWithCharacter(faces, FontFaceKey{name, style}, fallbacks, character, glyphIndex))
            return face;
    }
    glyphIndex = 0;
    return nullptr;
}

bool ComputeFontMetrics(FontFaceMap& faces, const std::vector<std::string>& names, int size,
                        const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks, float* ascent,
                        float* lineSpacing)
{
    for (const std::string& name : names)
    {
        FT_Face face = FindFace(faces, FontFaceKey{name, 0}, fallbacks);
        if (face == nullptr)
            continue;
        if (face->size != nullptr)
            face->size->generic.data = nullptr;
        FT_Set_Pixel_Sizes(face, FT_UInt(size), 0);
        const float ppem = float(face->size->metrics.y_ppem);
        const float units = float(face->units_per_EM);
        *ascent = float(face->ascender) * ppem / units;
        *lineSpacing = float(face->height) * ppem / units;
        return true;
    }
    return false;
}

void CloseFontFaces(FontFaceMap& faces)
{
    for (auto& entry : faces)
    {
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
    }
    faces.clear();
}

namespace TextRenderingPrivate
{
void Font::DestroyFaces()
{
    if (m_FaceMap == nullptr)
        return;
    m_FirstFace = nullptr;
    CloseFontFaces(*m_FaceMap);
    delete m_FaceMap;
    m_FaceMap = nullptr;
}

void Font::LoadFaceFromMemory()
{
    if (m_FontData.empty() || m_FaceMap == nullptr || !m_FaceMap->empty())
        return;
    FT_Face face = nullptr;
    if (gLibrary == nullptr ||
        FT_New_Memory_Face(gLibrary, reinterpret_cast<const FT_Byte*>(m_FontData.data()), FT_Long(m_FontData.size()),
                           0, &face) != 0)
    {
        ErrorString("Failed to load font from memory");
        face = nullptr;
    }
    if (face != nullptr)
    {
        const std::string family = face->family_name != nullptr ? face->family_name : "Unreadeable font name.";
        if (m_FontNames.empty() || m_FontNames.front() != family)
            m_FontNames.insert(m_FontNames.begin(), family);
        unsigned style = 0;
        if (face->style_flags & FT_STYLE_FLAG_BOLD)
            style |= 1;
        if (face->style_flags & FT_STYLE_FLAG_ITALIC)
            style |= 2;
        (*m_FaceMap)[FontFaceKey{family, style}] = face;
        if (style != 0)
        {
            FT_Face plain = nullptr;
            if (FT_New_Memory_Face(gLibrary, reinterpret_cast<const FT_Byte*>(m_FontData.data()),
                                   FT_Long(m_FontData.size()), 0, &plain) != 0)
                plain = nullptr;
            (*m_FaceMap)[FontFaceKey{family, 0}] = plain;
        }
    }
    if (m_Ascent == 0.0f)
    {
        if (!ComputeFontMetrics(*m_FaceMap, m_FontNames, m_FontSize, m_FallbackFonts, &m_Ascent, &m_LineSpacing))
            ComputeFontMetrics(*m_FaceMap, GetOSFallbackFontNames(), m_FontSize, m_FallbackFonts, &m_Ascent,
                               &m_LineSpacing);
    }
}

const uint8_t* Font::RenderGlyph(int character, int size, unsigned style, int& width, int& height, int& pitch,
                                 Rectf& vert, float& advance)
{
    if (size == 0)
        size = m_FontSize;
    if (m_FaceMap == nullptr)
        return nullptr;
    FT_UInt glyph = 0;
    FT_Face face = nullptr;
    // The search tries the own face of the first name at the style first: when it has the
    // glyph, that face is the answer, so it is asked directly.
    if (m_FontNames.empty())
        m_FirstFace = nullptr;
    else if (m_FirstFace == nullptr || m_FirstFaceStyle != style || m_FirstFaceFamily != m_FontNames.front())
    {
        const auto own = m_FaceMap->find(FontFaceKey{m_FontNames.front(), style});
        m_FirstFace = own != m_FaceMap->end() ? own->second : nullptr;
        m_FirstFaceStyle = style;
        m_FirstFaceFamily = m_FontNames.front();
    }
    if (m_FirstFace != nullptr && (glyph = FT_Get_Char_Index(m_FirstFace, FT_ULong(character))) != 0)
        face = m_FirstFace;
    else
        face = FindFaceForFontNames(*m_FaceMap, m_FontNames, m_FallbackFonts, style, character, glyph);
    if (face == nullptr)
    {
        Font* builtin = GetBuiltinFont();
        if (builtin != nullptr && builtin != this && builtin->m_FaceMap != nullptr)
            face = FindFaceForFontNames(*builtin->m_FaceMap, builtin->m_FontNames, builtin->m_FallbackFonts, style,
                                        character, glyph);
    }
    if (face == nullptr || glyph == 0)
        return nullptr;

    SetFaceDrawnStyle(face, (style & 1u) && !(face->style_flags & FT_STYLE_FLAG_BOLD),
                      (style & 2u) && !(face->style_flags & FT_STYLE_FLAG_ITALIC));
    SetFaceCharHeight(face, FT_F26Dot6(double(size) * 64.0));

    // Rendered by the load itself, in the mode the flags target: a load that does not render
    // works out the bitmap's extent, which the rendering then works out again.
    if (FT_Load_Glyph(face, glyph, LoadFlagsForMode(m_FontRenderingMode) | FT_LOAD_RENDER) != 0)
        return nullptr;
    FT_GlyphSlot slot = face->glyph;

    FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!gHasConversionBitmap)
        {
            FT_Bitmap_Init(&gConversionBitmap);
            gHasConversionBitmap = true;
        }
        if (FT_Bitmap_Convert(gLibrary, bitmap, &gConversionBitmap, 4) != 0)
            return nullptr;
        bitmap = &gConversionBitmap;
        if (bitmap->num_grays != 256 && bitmap->num_grays > 1)
        {
            const float scale = (1.0f / float(bitmap->num_grays - 1)) * 255.0f;
            const size_t bytes = size_t(bitmap->rows) * size_t(std::abs(bitmap->pitch));
            for (size_t i = 0; i < bytes; ++i)
                bitmap->buffer[i] = uint8_t(int(scale * float(bitmap->buffer[i])));
        }
    }
    width = int(bitmap->width);
    height = int(bitmap->rows);
    pitch = bitmap->pitch;
    vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - m_Ascent, float(width), -float(height));
    advance = float(std::floor(double(slot->advance.x) / 64.0 + 0.5));
    if (bitmap->rows * bitmap->width == 0)
        return nullptr;
    return bitmap->buffer;
}
} // namespace TextRenderingPrivate
