#pragma once
// A language font drawn at build time: the glyphs of its characters rasterised with FreeType
// from the system font file fontconfig finds for its family and style, packed into one Alpha8
// texture, with a static engine font over it and the text-mesh kit's font asset (a game object
// with a CCFont naming the font and its size). The same recipe and font file give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

class MonoBehaviour;
class MonoScript;
class Texture2D;
struct ContentLanguageFont;
namespace Orvex
{
class GameObject;
}
namespace TextRenderingPrivate
{
class Font;
}

// The largest side of a language font's texture.
constexpr int kMaxLanguageFontTexture = 2048;

// The file and face index of the installed font of the family (compared ignoring case) and
// style ("" for any); false when fontconfig has none.
bool FindLanguageFontFile(const std::string& family, const std::string& style, std::string& file, int& faceIndex);

struct LanguageFontObjects
{
    Texture2D* texture = nullptr;
    TextRenderingPrivate::Font* font = nullptr;
    // Holds a Transform and the CCFont component.
    Orvex::GameObject* gameObject = nullptr;
    MonoBehaviour* component = nullptr;
};

// The texture and the static font over it, named after the font. False with the reason,
// naming the font, when its font file is not installed or cannot be read, lacks a glyph of
// the characters, or the glyphs do not fit a texture of kMaxLanguageFontTexture a side; what
// was made is in made either way, for the caller to destroy.
bool DrawLanguageFont(const std::string& name, const ContentLanguageFont& recipe,
                      const std::vector<uint32_t>& characters, LanguageFontObjects& made, std::string& error);

// DrawLanguageFont, then the game object named after the font with its CCFont, bound to
// script in a running script host. False with the reason as DrawLanguageFont, or when the class CCFont
// is not found; what was made is in made either way.
bool MakeLanguageFont(const std::string& name, const ContentLanguageFont& recipe,
                      const std::vector<uint32_t>& characters, MonoScript& script, LanguageFontObjects& made,
                      std::string& error);
