// Path text operations on arbitrary text. Invariants: NormalizePath output has no "//" and
// no "." or ".." component (absolute mode keeps only a leading run of ".."), and relative
// output normalises to itself; StripDriveAndUNCPrefix only cuts from the front; SplitString
// appends only non-empty parts, at most the maximum, and only the last part keeps separators.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/Word.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void CheckNormalized(const std::string& path, bool relative)
{
    Check(path.find("//") == std::string::npos, "no doubled slash");
    if (relative)
        Check(path.empty() || path.front() != '/', "relative result has no leading slash");
    bool leading = true;
    for (const std::string& component : SplitByCharacter(path, '/'))
    {
        Check(component != ".", "no . component");
        if (component == "..")
            Check(!relative && leading, ".. only leading, only in absolute mode");
        else
            leading = false;
    }
}

void CheckSplit(const std::string& text, char separator, int maximum)
{
    std::vector<std::string> parts;
    SplitString(text, separator, parts, maximum);
    if (maximum > 0)
        Check(parts.size() <= static_cast<size_t>(maximum), "no more parts than the maximum");
    size_t total = 0;
    for (size_t i = 0; i < parts.size(); ++i)
    {
        Check(!parts[i].empty(), "no empty part");
        if (i + 1 < parts.size() || maximum <= 0)
            Check(parts[i].find(separator) == std::string::npos, "only a limited last part keeps separators");
        total += parts[i].size();
    }
    Check(total <= text.size(), "parts come from the text");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string relative = NormalizePath(text, true);
    CheckNormalized(relative, true);
    Check(NormalizePath(relative, true) == relative, "relative NormalizePath is idempotent");
    CheckNormalized(NormalizePath(text, false), false);

    std::string slashed = text;
    ConvertBackslashesToSlashes(slashed);
    std::string stripped = StripDriveAndUNCPrefix(text);
    Check(stripped.size() <= slashed.size() &&
              slashed.compare(slashed.size() - stripped.size(), stripped.size(), stripped) == 0,
          "StripDriveAndUNCPrefix only cuts a prefix");

    int maximum = size > 0 ? static_cast<int>(data[0] % 6) - 1 : 0;
    CheckSplit(text, ',', maximum);
    CheckSplit(text, '/', maximum);
    return 0;
}
