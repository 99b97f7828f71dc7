#pragma once
// The FreeType faces of dynamic fonts: a font's own faces from its embedded data, those of
// its fallback fonts, the operating system's font files found by family name, and the
// process-wide FreeType library that opens them.
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/PPtr.h"

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
namespace TextRenderingPrivate
{
class Font;
}

struct FontFaceKey
{
    std::string family;
    unsigned style = 0; // bit 0 bold, bit 1 italic

    bool operator<(const FontFaceKey& other) const
    {
        if (family != other.family)
            return family < other.family;
        return style < other.style;
    }
};

// A font's open faces; an entry may be null when opening failed.
typedef std::map<FontFaceKey, FT_Face> FontFaceMap;

// The font library of the process, null when FreeType is not started (or failed to start).
FT_Library GetFontFreeTypeLibrary();
// The Font class's initialisation and clean-up.
void InitializeFontFreeType();
void CleanupFontFreeType();

// The face of the first of names (then the system's fallback families) that has the
// character at the style, or null; glyphIndex is the character's glyph there (0 for none).
FT_Face FindFaceForFontNames(FontFaceMap& faces, const std::vector<std::string>& names,
                             const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks, unsigned style,
                             int character, unsigned& glyphIndex);
// The face under the key: the map's entry, a fallback font's, or a system font file's.
FT_Face FindFace(FontFaceMap& faces, const FontFaceKey& key,
                 const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks);
// Sizes the face for glyphs of the height (26.6 points at 72 dpi) unless it is sized so
// already: a texture rebuild renders glyph after glyph at one size. False when FreeType
// refuses the size.
bool SetFaceCharHeight(FT_Face face, long height);
// Sets the face's transform for a drawn bold (widened) and italic (slanted) unless it is set so
// already.
void SetFaceDrawnStyle(FT_Face face, bool widen, bool slant);
// Ascent and line spacing in pixels at size from the first name with a plain face.
bool ComputeFontMetrics(FontFaceMap& faces, const std::vector<std::string>& names, int size,
                        const std::vector<PPtr<TextRenderingPrivate::Font>>& fallbacks, float* ascent,
                        float* lineSpacing);
// Closes every face of the map.
void CloseFontFaces(FontFaceMap& faces);

// Registers each scalable face of a font file under its family and style.
void RegisterFontFileFaces(const std::string& path);
// The registered file and face index of a key; false when none is known.
bool LookupSystemFontFace(const FontFaceKey& key, std::string& path, int& faceIndex);
