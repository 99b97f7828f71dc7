#include "Services/Managed/Core/LanguageTable.h"
#include <cstdint>
#include <set>

namespace kvinternal
{
namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ReadUnit(const std::string& text, size_t at, uint32_t& unit)
{
    if (at + 4 > text.size())
        return false;
    unit = 0;
    for (size_t i = 0; i < 4; ++i)
    {
        const int digit = HexValue(text[at + i]);
        if (digit < 0)
            return false;
        unit = unit * 16 + static_cast<uint32_t>(digit);
    }
    return true;
}

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

bool ConvertLanguageEscapes(const std::string& text, std::string& converted)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\\' || i + 1 == text.size())
        {
            out += c;
            continue;
        }
        const char next = text[++i];
        switch (next)
        {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'u':
        {
            uint32_t unit = 0;
            if (!ReadUnit(text, i + 1, unit))
                return false;
            i += 4;
            // A code unit pair makes one character; a unit of a pair alone is no character.
            uint32_t low = 0;
            if (unit >= 0xD800 && unit < 0xDC00 && i + 2 < text.size() && text[i + 1] == '\\' &&
                text[i + 2] == 'u' && ReadUnit(text, i + 3, low) && low >= 0xDC00 && low < 0xE000)
            {
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 6;
            }
            else if (unit >= 0xD800 && unit < 0xE000)
                AppendUtf8(out, 0xFFFD);
            else
                AppendUtf8(out, unit);
            break;
        }
        default:
            // Any other escape drops both characters.
            break;
        }
    }
    converted.swap(out);
    return true;
}

LanguageTableText ParseLanguageTable(const std::string& text)
{
    LanguageTableText table;
    std::set<std::string> seen;
    size_t lineNumber = 0;
    for (size_t start = 0; start <= text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        if (line.find('=') == std::string::npos)
        {
            if (end == text.size())
                break;
            continue;
        }
        const size_t q1 = line.find('"');
        const size_t q2 = q1 == std::string::npos ? q1 : line.find('"', q1 + 1);
        const size_t q3 = q2 == std::string::npos ? q2 : line.find('"', q2 + 1);
        const size_t q4 = line.rfind('"');
        if (q3 == std::string::npos || q4 == q3)
            table.problems.push_back({lineNumber, "an entry needs four double quotes"});
        else
        {
            const std::string key = line.substr(q1 + 1, q2 - q1 - 1);
            std::string value;
            if (!ConvertLanguageEscapes(line.substr(q3 + 1, q4 - q3 - 1), value))
                table.problems.push_back({lineNumber, "a \\u escape needs four hexadecimal digits"});
            else if (!seen.insert(key).second)
                table.problems.push_back({lineNumber, "the key " + key + " is defined again; its first text is kept"});
            else
                table.entries.emplace_back(key, std::move(value));
        }
        if (end == text.size())
            break;
    }
    return table;
}
} // namespace kvinternal
