#pragma once
// The font asset: a static font with a prebuilt texture and character table, or a dynamic
// font (m_ConvertCase -2) that renders glyphs on demand from its embedded font file into
// an Alpha8 texture it owns and packs at run time.
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Text/CharacterCache.h"
#include "Runtime/Text/CharacterInfo.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/FreePositionList.h"
#include "Runtime/Text/GlyphBitmapCache.h"
#include "Runtime/Text/RectOccupancy.h"

class Material;
class Texture;
class Texture2D;
struct TextFormatTag;

constexpr int kDynamicFontConvertCase = -2;

namespace TextRendering
{
// What code outside the text module sees of a font.
class Font : public NamedObject
{
public:
    explicit Font(MemoryLabel label) : NamedObject(label) {}
};
} // namespace TextRendering

namespace TextRenderingPrivate
{
class Font : public TextRendering::Font
{
    REGISTER_DERIVED_CLASS(Font, TextRendering::Font)
public:
    explicit Font(MemoryLabel label);
    ~Font() override;

    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    bool IsDynamic() const { return m_ConvertCase == kDynamicFontConvertCase; }

    // Lookups; size equal to m_FontSize or 0 is the default size.
    void GetCharacterRenderInfo(int character, int size, unsigned style, Rectf* vert, Rectf* uv,
                                bool* flipped) const;
    bool HasCharacter(int character, int size, unsigned style);
    float GetCharacterAdvance(int character, int size, unsigned style) const;
    // Puts every character of the text into the texture at the size and style the markup
    // gives it; false only when the dynamic texture cannot be built.
    bool CacheFontForText(const uint16_t* chars, int length, int size, unsigned style,
                          const std::vector<TextFormatTag>& formatChanges);
    // The index of the first character whose advance makes the sum exceed width; -1 as soon
    // as an advance is 0.
    int GetCharacterIndexAtWidth(const uint16_t* chars, int count, float width, int size, unsigned style);
    float GetLineSpacingScale(float x) const;
    bool RebuildDynamicTexture();
    Texture* GetTexture() const;
    void InvokeTextureRebuilt();

    // Rasterises one glyph; null (outputs untouched) when no face has it.
    const uint8_t* RenderGlyph(int character, int size, unsigned style, int& width, int& height, int& pitch,
                               Rectf& vert, float& advance);
    void LoadFaceFromMemory();
    void DestroyFaces();
    FontFaceMap& GetFaceMap() { return *m_FaceMap; }

    // Fields.
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float value) { m_LineSpacing = value; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int value) { m_FontSize = value; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float value) { m_Ascent = value; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int value) { m_ConvertCase = value; }
    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int value) { m_AsciiStartOffset = value; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float value) { m_Kerning = value; }
    int GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int value) { m_CharacterSpacing = value; }
    int GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int value) { m_CharacterPadding = value; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float value) { m_PixelScale = value; }
    unsigned GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(unsigned value) { m_DefaultStyle = value; }
    int GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int value) { m_FontRenderingMode = value; }
    PPtr<Material> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<Material> material) { m_DefaultMaterial = material; }
    PPtr<Texture> GetTexturePPtr() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    dynamic_array<char>& GetFontData() { return m_FontData; }
    std::vector<std::string>& GetFontNames() { return m_FontNames; }
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    const std::vector<CharacterInfo>& GetCharacterRects() const { return m_CharacterRects; }
    // Sorted by (first, second).
    typedef std::vector<std::pair<std::pair<uint16_t, uint16_t>, float>> KerningValues;
    KerningValues& GetKerningValues() { return m_KerningValues; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    int GetTextureWidth() const { return int(m_TexWidth); }
    int GetTextureHeight() const { return int(m_TexHeight); }
    int GetBlockSize() const { return int(m_BlockSize); }

    void RebuildCharacterLookup();

private:
    struct IntRect
    {
        int x, y, width, height;
    };
    // What a rendered glyph depends on besides its character, size and style.
    struct GlyphRenderSettings
    {
        int renderingMode = 0;
        float ascent = 0.0f;
        int fontSize = 0;
        unsigned defaultStyle = 0;
        bool hasFaces = false;
        std::vector<std::string> names;
        std::vector<PPtr<Font>> fallbacks;
        std::vector<const Font*> resolvedFallbacks;
        // A fallback that opens faces later can answer for characters it could not before.
        std::vector<size_t> fallbackFaceCounts;
    };

    int MapCharacter(int character) const;
    // Size equal to m_FontSize becomes 0; a static font logs and drops overrides.
    void NormalizeSizeAndStyle(int& size, unsigned& style) const;
    const CharacterInfo* FindEntry(unsigned index, int size, unsigned style) const;
    CharacterInfo* FindEntry(unsigned index, int size, unsigned style);
    void AddCharacterInfoEntry(const Rectf& uv, const Rectf& vert, float advance, int character, bool flipped,
                               int size, unsigned style);
    void InsertIntoLookup(const CharacterInfo& info);
    // texture: the font's texture as found for the request's previous glyph, or null; set to the
    // one this glyph went into.
    bool AddCharacterToTexture(int character, int size, unsigned style, Texture2D*& texture);
    // The glyph as the texture takes it, rendered only when it is not kept already (rendered
    // tells which).
    GlyphBitmap GetGlyphBitmap(int character, int size, unsigned style, bool& rendered);
    // Drops the kept glyphs when what they were rendered with has changed.
    void CheckGlyphRenderSettings();
    static size_t FaceCountOf(const Font* font);
    // Keeps only the glyphs that are in the texture.
    void PruneGlyphBitmaps();
    void GrowTexture(int largestSize);
    void ResetPackingBlock();
    // maskServes: what UsedMaskServes(w, h) answered.
    bool IsRectFree(int x, int y, int w, int h, bool maskServes) const;
    // The first free position in [from, to) where a w x h rectangle fits; `to` when none.
    // bandAbove: what the mask's free test gave for it.
    size_t FindFreePosition(size_t from, size_t to, int w, int h, bool maskServes, uint64_t* bandAbove) const;
    // Whether the texel mask answers for a w x h rectangle (brought up to date if so).
    bool UsedMaskServes(int w, int h);
    // Marks the used rectangles again in a mask sized for the block.
    void RemarkUsedMask();
    void AddUsedRect(const IntRect& rect);
    bool FindFreeRect(int w, int h, IntRect& found);
    void WriteTexturePixels(Texture2D& texture, const uint8_t* pixels, int x, int y, int width, int height);
    bool UsesImagePath() const;
    void CollectUsedCharacters(const uint16_t* chars, int& length, std::vector<uint16_t>& codes,
                               std::vector<int>& sizes, std::vector<int>& styles);

    float m_LineSpacing = 0.0f;
    int m_FontSize = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_Kerning = 0.0f;
    int m_CharacterSpacing = 1;
    int m_CharacterPadding = 0;
    int m_AsciiStartOffset = 0;
    int m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    CharacterCache m_CharacterCache;
    std::vector<CharacterInfo> m_FastTable;
    dynamic_array<char> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::vector<IntRect> m_UsedRects;
    // The used rectangles as texels of the block, for the free-rectangle test.
    RectOccupancy m_UsedMask;
    int m_DegenerateUsedRects = 0;
    FreePositionList m_FreePositions;
    uint32_t m_TexWidth = 256, m_TexHeight = 256;
    uint32_t m_BlockSize = 1;
    uint32_t m_BlockIndex = 0;
    unsigned m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int m_FontRenderingMode = 0;
    FontFaceMap* m_FaceMap = nullptr;
    // The own face of the first name at a style, which answers a glyph request first whenever
    // it has the glyph; an entry of the face map, which never changes once made.
    FT_Face m_FirstFace = nullptr;
    unsigned m_FirstFaceStyle = 0;
    std::string m_FirstFaceFamily;
    // The rendered glyphs of the texture; after a rebuild also those it held before, until
    // the next request has put back what it uses.
    GlyphBitmapCache m_GlyphBitmaps;
    GlyphRenderSettings m_GlyphBitmapSettings;
    bool m_PruneGlyphBitmaps = false;
    // Counts the texture's rebuilds; kept glyphs marked with it are in the texture.
    uint32_t m_TextureGeneration = 0;
};

// Flushes the text mesh cache and re-applies every live text mesh.
void RefreshAllTextMeshes();
// The device hook: rebuilds every live font's texture, then refreshes the text meshes.
void RebuildAllDynamicFontTextures();
// The built-in "Arial.ttf", or null.
Font* GetBuiltinFont();
} // namespace TextRenderingPrivate
