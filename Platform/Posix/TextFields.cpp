#include "Platform/Posix/TextFields.h"
#include <charconv>

namespace
{
template <class T> bool ParseWhole(std::string_view text, T* value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    std::from_chars_result result = std::from_chars(text.data(), end, *value);
    return result.ec == std::errc() && result.ptr == end;
}
} // namespace

void AppendEscapedField(std::string& out, std::string_view text)
{
    for (char c : text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
            break;
        }
    }
}

bool UnescapeField(std::string_view field, std::string* out)
{
    out->clear();
    for (size_t i = 0; i < field.size(); ++i)
    {
        char c = field[i];
        if (c != '\\')
        {
            *out += c;
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i])
        {
        case '\\':
            *out += '\\';
            break;
        case 't':
            *out += '\t';
            break;
        case 'n':
            *out += '\n';
            break;
        case 'r':
            *out += '\r';
            break;
        case '0':
            *out += '\0';
            break;
        default:
            return false;
        }
    }
    return true;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos)
        {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool ParseWholeField(std::string_view text, int32_t* value)
{
    return ParseWhole(text, value);
}

bool ParseWholeField(std::string_view text, int64_t* value)
{
    return ParseWhole(text, value);
}

bool ParseWholeField(std::string_view text, uint32_t* value)
{
    return ParseWhole(text, value);
}

bool ParseWholeField(std::string_view text, uint64_t* value)
{
    return ParseWhole(text, value);
}

bool ParseWholeField(std::string_view text, float* value)
{
    return ParseWhole(text, value);
}

bool ParseWholeField(std::string_view text, double* value)
{
    return ParseWhole(text, value);
}
