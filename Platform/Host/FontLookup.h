#pragma once
// Font files of the system's fonts, found through fontconfig. fontconfig always offers some
// font; a lookup answers only when the font it finds has the asked family (ignoring case),
// so an unknown name gives "".
#include <string>

// The file of the font with this family name at size 12, or "".
std::string FindSystemFontFile(const std::string& familyName);

// The platform's font-path lookup for dynamic fonts: FindSystemFontFile of the name, ""
// for null.
std::string GetFontPath(const char* fontName);

// The file behind one of the engine's built-in font names: "Arial.ttf" is DejaVu Sans.
// "" for any other name, or when the font is not installed.
std::string FindBuiltinFontFile(const std::string& builtinName);
