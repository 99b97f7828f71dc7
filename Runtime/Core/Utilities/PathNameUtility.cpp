#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/AsciiCase.h"

namespace
{
// Skips up to `parts` "/"-separated parts from `start` and answers the text from the last
// "/" found; empty when none is found (the whole text is prefix).
std::string CutBeforeSkippedParts(const std::string& path, size_t start, int parts)
{
    size_t found = std::string::npos;
    size_t from = start;
    for (int i = 0; i < parts; ++i)
    {
        size_t slash = from < path.size() ? path.find('/', from) : std::string::npos;
        if (slash == std::string::npos)
            break;
        found = slash;
        from = slash + 1;
    }
    return found == std::string::npos ? std::string() : path.substr(found);
}
} // namespace

std::string PathAppendComponent(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    bool aSlash = a.back() == '/';
    bool bSlash = b.front() == '/';
    std::string result(a);
    if (aSlash && bSlash)
        result.append(b.substr(1));
    else if (aSlash || bSlash)
        result.append(b);
    else
    {
        result.push_back('/');
        result.append(b);
    }
    return result;
}

std::string PathAppendExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (!extension.empty())
    {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}

std::string PathGetExtension(std::string_view path)
{
    for (size_t i = path.size(); i-- > 0;)
    {
        if (path[i] == '/')
            break;
        if (path[i] == '.')
            return std::string(path.substr(i + 1));
    }
    return std::string();
}

std::string PathStripExtension(std::string_view path)
{
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        return std::string(path.substr(0, dot));
    return std::string(path);
}

std::string PathParentDirectory(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string PathLastComponent(std::string_view path)
{
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string StripLeadingSlash(std::string_view path)
{
    if (path.size() > 1 && path[0] == '/' && path[1] != '/')
        return std::string(path.substr(1));
    return std::string(path);
}

void ConvertBackslashesToSlashes(std::string& text)
{
    for (char& c : text)
        if (c == '\\')
            c = '/';
}

void ConvertBackslashesToSlashes(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        if (*text == '\\')
            *text = '/';
}

std::vector<std::string> SplitByCharacter(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string StripDriveAndUNCPrefix(std::string_view input)
{
    std::string path(input);
    ConvertBackslashesToSlashes(path);
    if (path.compare(0, 4, "//?/") == 0)
    {
        // Long-path form: //?/C:/... or //?/UNC/server/share/...
        size_t start = path.compare(4, 4, "UNC/") == 0 ? 9 : 5;
        int parts = path.find(':', 4) == std::string::npos ? 2 : 1;
        path = CutBeforeSkippedParts(path, start, parts);
    }
    else if (path.compare(0, 4, "//./") == 0)
        path = CutBeforeSkippedParts(path, 5, 1);
    else if (path.compare(0, 2, "//") == 0)
        path = CutBeforeSkippedParts(path, 3, 2);

    size_t colon = path.find(':');
    if (colon != std::string::npos)
        path.erase(0, colon + 1);
    return path;
}

std::string NormalizePath(std::string_view input, bool relative)
{
    std::string path = StripDriveAndUNCPrefix(input);
    // A further ":" would be cut by the next normalisation; cut it now so that a normalised
    // path normalises to itself.
    size_t colon = path.rfind(':');
    if (colon != std::string::npos)
        path.erase(0, colon + 1);

    bool leadingSlash = !path.empty() && path.front() == '/';
    bool trailingSlash = !path.empty() && path.back() == '/';

    std::vector<std::string> components;
    for (std::string& piece : SplitByCharacter(path, '/'))
    {
        if (piece == ".")
            continue;
        if (piece == "..")
        {
            if (!components.empty() && components.back() != "..")
                components.pop_back();
            else if (!relative)
                components.push_back(std::move(piece));
            continue;
        }
        components.push_back(std::move(piece));
    }

    std::string result;
    if (components.empty())
        return result;
    if (leadingSlash && !relative)
        result.push_back('/');
    for (size_t i = 0; i < components.size(); ++i)
    {
        if (i != 0)
            result.push_back('/');
        result.append(components[i]);
    }
    if (trailingSlash)
        result.push_back('/');
    return result;
}

std::string SkipPathPrefix(std::string_view text, std::string_view prefix, bool anchored)
{
    size_t position = 0;
    if (anchored)
    {
        if (text.substr(0, prefix.size()) == prefix)
            position = prefix.size();
    }
    else
    {
        size_t found = text.find(prefix);
        if (found != std::string_view::npos)
            position = found + prefix.size();
    }
    while (position < text.size() && text[position] == '/')
        ++position;
    return std::string(text.substr(position));
}

bool IsPathInDirectory(std::string_view path, std::string_view directory)
{
    if (directory.size() > path.size())
        return false;
    for (size_t i = 0; i < directory.size(); ++i)
        if (ToLowerASCII(path[i]) != ToLowerASCII(directory[i]))
            return false;
    if (directory.size() == path.size() || directory.empty())
        return true;
    return path[directory.size()] == '/' || directory.back() == '/';
}
