#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"

int32_t DecodeUtf8Sequence(const unsigned char* bytes, size_t available, size_t* length)
{
    *length = 1;
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return lead;
    size_t count;
    uint32_t codePoint;
    uint32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        count = 2;
        codePoint = lead & 0x1Fu;
        minimum = 0x80;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        count = 3;
        codePoint = lead & 0x0Fu;
        minimum = 0x800;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        count = 4;
        codePoint = lead & 0x07u;
        minimum = 0x10000;
    }
    else
        return -1;
    if (available < count)
        return -1;
    for (size_t i = 1; i < count; ++i)
    {
        if ((bytes[i] & 0xC0) != 0x80)
            return -1;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3Fu);
    }
    // Overlong forms, encoded surrogates and code points past U+10FFFF are ill-formed.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return -1;
    *length = count;
    return static_cast<int32_t>(codePoint);
}

size_t EncodeUtf8CodePoint(uint32_t codePoint, char* out)
{
    if (codePoint < 0x80)
    {
        out[0] = static_cast<char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800)
    {
        out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
        out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000)
    {
        out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
        out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (codePoint >> 18));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 4;
}
