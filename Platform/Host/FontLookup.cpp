#include "Platform/Host/FontLookup.h"
#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace
{
const char kBuiltinArialName[] = "Arial.ttf";
const char kBuiltinArialFamily[] = "DejaVu Sans";

bool HasFamily(FcPattern* font, const std::string& familyName)
{
    FcChar8* family = nullptr;
    for (int index = 0; FcPatternGetString(font, FC_FAMILY, index, &family) == FcResultMatch; ++index)
    {
        if (strcasecmp(reinterpret_cast<const char*>(family), familyName.c_str()) == 0)
            return true;
    }
    return false;
}
} // namespace

std::string FindSystemFontFile(const std::string& familyName)
{
    if (familyName.empty() || !FcInit())
        return std::string();
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr)
        return std::string();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddDouble(pattern, FC_SIZE, 12.0);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::string path;
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    if (font != nullptr)
    {
        FcChar8* file = nullptr;
        if (HasFamily(font, familyName) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return path;
}

std::string GetFontPath(const char* fontName)
{
    if (fontName == nullptr)
        return std::string();
    return FindSystemFontFile(fontName);
}

std::string FindBuiltinFontFile(const std::string& builtinName)
{
    if (builtinName == kBuiltinArialName)
        return FindSystemFontFile(kBuiltinArialFamily);
    return std::string();
}
