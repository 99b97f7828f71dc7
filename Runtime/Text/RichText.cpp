#include "Runtime/Text/RichText.h"
#include <cstdlib>
#include <string>

namespace
{
const char* const kTagNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kTagNameCount = 10;
constexpr int kQuadName = 5;
constexpr int kFirstAttributeOnlyName = 6;

struct NamedColor
{
    const char* name;
    uint8_t r, g, b, a;
};

const NamedColor kNamedColors[] = {
    {"red", 0xff, 0x00, 0x00, 0xff},       {"cyan", 0x00, 0xff, 0xff, 0xff},    {"blue", 0x00, 0x00, 0xff, 0xff},
    {"darkblue", 0x00, 0x00, 0xa0, 0xff},  {"lightblue", 0xad, 0xd8, 0xe6, 0xff}, {"purple", 0x80, 0x00, 0x80, 0xff},
    {"yellow", 0xff, 0xff, 0x00, 0xff},    {"lime", 0x00, 0xff, 0x00, 0xff},    {"fuchsia", 0xff, 0x00, 0xff, 0xff},
    {"white", 0xff, 0xff, 0xff, 0xff},     {"silver", 0xc0, 0xc0, 0xc0, 0xff},  {"grey", 0x80, 0x80, 0x80, 0xff},
    {"black", 0x00, 0x00, 0x00, 0xff},     {"orange", 0xff, 0xa5, 0x00, 0xff},  {"brown", 0xa5, 0x2a, 0x2a, 0xff},
    {"maroon", 0x80, 0x00, 0x00, 0xff},    {"green", 0x00, 0x80, 0x00, 0xff},   {"olive", 0x80, 0x80, 0x00, 0xff},
    {"navy", 0x00, 0x00, 0x80, 0xff},      {"teal", 0x00, 0x80, 0x80, 0xff},    {"aqua", 0x00, 0xff, 0xff, 0xff},
    {"magenta", 0xff, 0x00, 0xff, 0xff},
};

const ColorRGBA32 kWhite(255, 255, 255, 255);

int FoldCase(int c)
{
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

class Scanner
{
public:
    Scanner(const uint16_t* text, int length) : m_Text(text), m_Length(length) {}

    int At(int p) const { return p >= 0 && p < m_Length ? m_Text[p] : -1; }

    bool NameAt(int p, const char* name) const
    {
        for (int i = 0; name[i] != 0; ++i)
        {
            if (At(p + i) < 0 || FoldCase(At(p + i)) != name[i])
                return false;
        }
        return true;
    }

    // The value after an "=" at p, up to ">", the end or (stopAtSpace) a space; p is left
    // on the character that stopped it. Only the low byte of each unit counts.
    std::string ReadValue(int& p, bool stopAtSpace) const
    {
        std::string value;
        if (At(p) != '=')
            return value;
        ++p;
        while (p < m_Length && m_Text[p] != '>' && !(stopAtSpace && m_Text[p] == ' '))
            value.push_back(char(m_Text[p++] & 0xff));
        if (value.size() >= 3 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
            value = value.substr(1, value.size() - 2);
        return value;
    }

    const uint16_t* m_Text;
    int m_Length;
};

int ReadInteger(const std::string& value)
{
    return std::atoi(value.c_str());
}

void ReadFloat(const std::string& value, float& target)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = std::strtof(begin, &end);
    if (end != begin)
        target = parsed;
}

void ApplyValue(int nameIndex, const std::string& value, TextFormatTag& tag)
{
    if (nameIndex == 2)
        tag.color = ParseColorValue(value.data(), int(value.size()));
    else if (nameIndex == 3)
        tag.size = ReadInteger(value);
    else if (nameIndex == 4)
        tag.material = ReadInteger(value);
}

void ReadQuadAttributes(const Scanner& scan, int& p, TextFormatTag& tag)
{
    while (p < scan.m_Length && scan.m_Text[p] != '>')
    {
        int matched = -1;
        for (int n = 0; n < kTagNameCount && matched < 0; ++n)
        {
            const int nameLength = int(std::char_traits<char>::length(kTagNames[n]));
            if (scan.NameAt(p, kTagNames[n]) && scan.At(p + nameLength) == '=')
                matched = n;
        }
        if (matched < 2 || matched == kQuadName)
        {
            ++p;
            continue;
        }
        p += int(std::char_traits<char>::length(kTagNames[matched]));
        const std::string value = scan.ReadValue(p, true);
        switch (matched)
        {
        case 2: tag.flags |= kFormatColor; break;
        case 3: tag.flags |= kFormatSize; break;
        case 4: tag.flags |= kFormatMaterial; break;
        case 6: ReadFloat(value, tag.x); break;
        case 7: ReadFloat(value, tag.y); break;
        case 8: ReadFloat(value, tag.width); break;
        case 9: ReadFloat(value, tag.height); break;
        default: break;
        }
        ApplyValue(matched, value, tag);
    }
}

// The kind a record opens or closes: a quad's attribute flags are not part of it, so its
// own closing record matches it.
int KindOf(int flags)
{
    flags &= ~kFormatClosing;
    return (flags & kFormatQuad) != 0 ? kFormatQuad : flags;
}

bool NestsProperly(const std::vector<TextFormatTag>& tags)
{
    std::vector<int> open;
    for (const TextFormatTag& tag : tags)
    {
        if (!tag.IsClosing())
        {
            open.push_back(KindOf(tag.flags));
            continue;
        }
        const int kind = tag.flags & ~kFormatClosing;
        if (open.empty() || kind == 0 || open.back() != kind)
            return false;
        open.pop_back();
    }
    return open.empty();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}
} // namespace

void TextFormatStack::ApplyTag(const TextFormatTag& tag)
{
    if (tag.IsClosing())
    {
        if (m_Entries.size() > 1)
            m_Entries.pop_back();
        return;
    }
    TextFormat format = m_Entries.back();
    if (tag.flags & kFormatBold)
        format.style |= 1;
    if (tag.flags & kFormatItalic)
        format.style |= 2;
    if (tag.flags & kFormatColor)
        format.color = tag.color;
    if (tag.flags & kFormatSize)
        format.size = tag.size;
    if (tag.flags & kFormatMaterial)
        format.material = tag.material;
    m_Entries.push_back(format);
}

void ParseRichTextTags(const uint16_t* text, int length, std::vector<TextFormatTag>& tags)
{
    tags.clear();
    const Scanner scan(text, length);
    for (int p = 0; p < length; ++p)
    {
        if (text[p] != '<' || p == length - 1)
            continue;
        const int start = p;
        int namePosition = p + 1;
        const bool closing = text[namePosition] == '/';
        if (closing)
            ++namePosition;

        int matched = -1;
        bool hasValue = false, hasAttributes = false;
        for (int n = 0; n < kTagNameCount && matched < 0; ++n)
        {
            if (!scan.NameAt(namePosition, kTagNames[n]))
                continue;
            const int after = scan.At(namePosition + int(std::char_traits<char>::length(kTagNames[n])));
            if (after == '=' && !closing)
                hasValue = true;
            else if (after == ' ' && n == kQuadName)
                hasAttributes = true;
            else if (after != '>')
                continue;
            matched = n;
        }
        if (matched < 0)
            continue;

        p = namePosition + int(std::char_traits<char>::length(kTagNames[matched]));
        TextFormatTag tag;
        tag.start = start;
        if (matched >= kFirstAttributeOnlyName)
            tag.flags = kFormatClosing;
        else
            tag.flags = (1 << matched) | (closing ? kFormatClosing : 0);

        if (!closing && hasValue && matched >= 2 && matched <= 4)
            ApplyValue(matched, scan.ReadValue(p, false), tag);
        else if (!closing && matched == kQuadName && (hasAttributes || hasValue))
            ReadQuadAttributes(scan, p, tag);

        const int last = p < length ? p : length - 1;
        tag.length = last - start + 1;
        tags.push_back(tag);
        if (!closing && matched == kQuadName)
        {
            TextFormatTag end;
            end.start = start;
            end.length = 0;
            end.flags = kFormatQuad | kFormatClosing;
            tags.push_back(end);
        }
        p = last;
    }
    if (!NestsProperly(tags))
        tags.clear();
}

ColorRGBA32 ParseColorValue(const char* value, int length)
{
    if (length > 0 && value[0] == '#')
    {
        std::string digits(value + 1, size_t(length - 1));
        if (digits.size() == 3 || digits.size() == 4)
        {
            std::string doubled;
            for (char c : digits)
                doubled.append(2, c);
            digits = doubled;
        }
        if (digits.size() != 6 && digits.size() != 8)
            return kWhite;
        uint8_t bytes[4] = {255, 255, 255, 255};
        for (size_t i = 0; i < digits.size() / 2; ++i)
            bytes[i] = uint8_t(HexDigit(digits[2 * i]) * 16 + HexDigit(digits[2 * i + 1]));
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : kNamedColors)
    {
        const int nameLength = int(std::char_traits<char>::length(named.name));
        if (nameLength != length)
            continue;
        bool same = true;
        for (int i = 0; i < length && same; ++i)
            same = FoldCase((unsigned char)value[i]) == named.name[i];
        if (same)
            return ColorRGBA32(named.r, named.g, named.b, named.a);
    }
    return kWhite;
}
