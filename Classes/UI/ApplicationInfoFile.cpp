#include "Classes/UI/ApplicationInfoFile.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>
#include "Classes/UI/PackageTextLines.h"
#include "Platform/Host/InfoDictionary.h"

const char kApplicationInfoFileName[] = "ApplicationInfo.txt";

namespace
{
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty() || text.size() > 12)
        return false;
    char* end = nullptr;
    errno = 0;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = int(parsed);
    return true;
}

// One line into the dictionary; "" when it is taken, else the reason.
std::string ReadLine(const std::string& line, InfoDictionary& info)
{
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 2 || fields[1].empty())
        return "no key";
    const std::string& kind = fields[0];
    const std::string& key = fields[1];
    if (kind == "list")
    {
        info.SetStringList(key, std::vector<std::string>(fields.begin() + 2, fields.end()));
        return std::string();
    }
    if (fields.size() < 3)
        return "no value for " + key;
    if (kind == "string")
    {
        // Tabs after the key belong to the text.
        info.SetString(key, line.substr(kind.size() + 1 + key.size() + 1));
        return std::string();
    }
    if (fields.size() != 3)
        return "more than one value for " + key;
    if (kind == "bool")
    {
        if (fields[2] != "true" && fields[2] != "false")
            return "the value of " + key + " is neither true nor false";
        info.SetBool(key, fields[2] == "true");
        return std::string();
    }
    if (kind == "int")
    {
        int value = 0;
        if (!ParseInt(fields[2], value))
            return "the value of " + key + " is not a 32-bit integer";
        info.SetInt(key, value);
        return std::string();
    }
    return "unknown kind \"" + kind + "\"";
}
} // namespace

bool ReadApplicationInfo(const std::string& text, InfoDictionary& info, std::string& error)
{
    // Into a copy, so that a bad line keeps none of the file.
    InfoDictionary read = info;
    if (!ReadPackageTextLines(text, [&read](const std::string& line) { return ReadLine(line, read); }, error))
        return false;
    info = read;
    return true;
}
