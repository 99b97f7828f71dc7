#include "ScriptAPI/TextEncoding.h"
#include <iconv.h>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"
#include "ScriptAPI/ByteArrays.h"

namespace OrvexEngine
{
namespace
{
const char kReplacementUtf8[] = "\xEF\xBF\xBD";

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Calls visit(codePoint) for each code point of well-formed UTF-8 (the strings' own form);
// a stray byte counts as U+FFFD.
template <class Visit> void ForEachCodePoint(std::string_view utf8, Visit visit)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t at = 0;
    while (at < utf8.size())
    {
        size_t length = 1;
        const int32_t codePoint = DecodeUtf8Sequence(bytes + at, utf8.size() - at, &length);
        visit(codePoint < 0 ? 0xFFFD : static_cast<uint32_t>(codePoint));
        at += length;
    }
}

void AppendCodePoint(std::string& out, uint32_t codePoint)
{
    char buffer[4];
    out.append(buffer, EncodeUtf8CodePoint(codePoint, buffer));
}

std::string SanitizedUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    ForEachCodePoint(bytes, [&out](uint32_t codePoint) { AppendCodePoint(out, codePoint); });
    return out;
}

std::string EncodeUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    auto unit = [&out, bigEndian](uint32_t value) {
        const char low = static_cast<char>(value & 0xFF);
        const char high = static_cast<char>((value >> 8) & 0xFF);
        out.push_back(bigEndian ? high : low);
        out.push_back(bigEndian ? low : high);
    };
    ForEachCodePoint(utf8, [&unit](uint32_t codePoint) {
        if (codePoint >= 0x10000)
        {
            codePoint -= 0x10000;
            unit(0xD800 + (codePoint >> 10));
            unit(0xDC00 + (codePoint & 0x3FF));
        }
        else
            unit(codePoint);
    });
    return out;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unitAt = [&bytes, bigEndian](size_t index) {
        const uint32_t first = static_cast<unsigned char>(bytes[index * 2]);
        const uint32_t second = static_cast<unsigned char>(bytes[index * 2 + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    for (size_t i = 0; i < units; ++i)
    {
        const uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units)
        {
            const uint32_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF)
            {
                AppendCodePoint(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        AppendCodePoint(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    // A lone last byte is half a unit.
    if (bytes.size() % 2 != 0)
        out += kReplacementUtf8;
    return out;
}

// One conversion through the C library's converter; what the converter refuses is replaced
// and skipped (one byte of input when decoding, one code point when encoding).
std::string Convert(const std::string& to, const std::string& from, std::string_view input, bool decoding)
{
    iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string out;
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (true)
    {
        char* outAt = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t result = inLeft > 0 ? iconv(converter, &in, &inLeft, &outAt, &outLeft)
                                         : iconv(converter, nullptr, nullptr, &outAt, &outLeft);
        const int error = errno;
        out.append(buffer, static_cast<size_t>(outAt - buffer));
        if (result != static_cast<size_t>(-1))
        {
            if (inLeft == 0)
            {
                // The final flush above wrote any closing shift sequence.
                if (outAt == buffer)
                    break;
                continue;
            }
            continue;
        }
        if (error == E2BIG)
            continue;
        // EILSEQ or EINVAL: a sequence the converter cannot take.
        size_t skip = 1;
        if (!decoding)
        {
            DecodeUtf8Sequence(reinterpret_cast<const unsigned char*>(in), inLeft, &skip);
            out += '?';
        }
        else
            out += kReplacementUtf8;
        skip = skip > inLeft ? inLeft : skip;
        in += skip;
        inLeft -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return out;
}

bool ConverterKnows(const std::string& name)
{
    for (int direction = 0; direction < 2; ++direction)
    {
        iconv_t converter = direction == 0 ? iconv_open("UTF-8", name.c_str()) : iconv_open(name.c_str(), "UTF-8");
        if (converter == reinterpret_cast<iconv_t>(-1))
            return false;
        iconv_close(converter);
    }
    return true;
}

// The characters of registered character set names. The converter itself is lenient (it
// skips punctuation and reads option suffixes after "/", and "" means the locale's own set),
// so a name is checked before it is asked.
bool IsCharsetName(const std::string& name)
{
    if (name.empty())
        return false;
    for (const char c : name)
    {
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
        if (!alphanumeric && c != '-' && c != '_' && c != '.' && c != ':' && c != '+')
            return false;
    }
    return true;
}

struct NamedEncoding
{
    const char* name;
    const Encoding& (*encoding)();
};

const NamedEncoding kNamedEncodings[] = {
    {"utf-8", &Encoding::get_UTF8},
    {"utf8", &Encoding::get_UTF8},
    {"us-ascii", &Encoding::get_ASCII},
    {"ascii", &Encoding::get_ASCII},
    {"ansi_x3.4-1968", &Encoding::get_ASCII},
    {"utf-16", &Encoding::get_Unicode},
    {"utf-16le", &Encoding::get_Unicode},
    {"unicode", &Encoding::get_Unicode},
    {"ucs-2", &Encoding::get_Unicode},
    {"utf-16be", &Encoding::get_BigEndianUnicode},
    {"unicodefffe", &Encoding::get_BigEndianUnicode},
};
} // namespace

Encoding::Encoding(Kind kind, std::string webName, std::string converterName)
    : m_Kind(kind), m_WebName(std::move(webName)), m_ConverterName(std::move(converterName))
{
}

const Encoding& Encoding::get_UTF8()
{
    static const Encoding encoding(kUTF8, "utf-8");
    return encoding;
}

const Encoding& Encoding::get_ASCII()
{
    static const Encoding encoding(kASCII, "us-ascii");
    return encoding;
}

const Encoding& Encoding::get_Unicode()
{
    static const Encoding encoding(kUTF16LE, "utf-16");
    return encoding;
}

const Encoding& Encoding::get_BigEndianUnicode()
{
    static const Encoding encoding(kUTF16BE, "utf-16BE");
    return encoding;
}

const Encoding& Encoding::GetEncoding(std::string_view name)
{
    const std::string lower = Lower(name);
    for (const NamedEncoding& named : kNamedEncodings)
        if (lower == named.name)
            return named.encoding();

    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Encoding>> known;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = known.find(lower);
    if (found != known.end())
        return *found->second;
    std::string converterName = lower == "utf-32" ? "UTF-32LE" : lower;
    if (!IsCharsetName(lower) || !ConverterKnows(converterName))
    {
        const std::string text(name);
        ThrowScriptException(ArgumentException::StaticClass(), "'%s' is not a supported encoding name.", text.c_str());
    }
    auto inserted = known.emplace(lower, std::make_unique<Encoding>(kConverter, lower, converterName));
    return *inserted.first->second;
}

std::string Encoding::EncodeUtf8(std::string_view utf8) const
{
    switch (m_Kind)
    {
    case kUTF8:
        return SanitizedUtf8(utf8);
    case kASCII:
    {
        std::string out;
        out.reserve(utf8.size());
        ForEachCodePoint(utf8, [&out](uint32_t codePoint) {
            out.push_back(codePoint < 0x80 ? static_cast<char>(codePoint) : '?');
        });
        return out;
    }
    case kUTF16LE:
        return EncodeUtf16(utf8, false);
    case kUTF16BE:
        return EncodeUtf16(utf8, true);
    case kConverter:
        break;
    }
    return Convert(m_ConverterName, "UTF-8", SanitizedUtf8(utf8), false);
}

std::string Encoding::DecodeToUtf8(std::string_view bytes) const
{
    switch (m_Kind)
    {
    case kUTF8:
        return SanitizedUtf8(bytes);
    case kASCII:
    {
        std::string out(bytes);
        for (char& c : out)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        return out;
    }
    case kUTF16LE:
        return DecodeUtf16(bytes, false);
    case kUTF16BE:
        return DecodeUtf16(bytes, true);
    case kConverter:
        break;
    }
    return SanitizedUtf8(Convert("UTF-8", m_ConverterName, bytes, true));
}

ScriptArray<uint8_t> Encoding::GetBytes(const ScriptString& text) const
{
    if (text.IsNull())
        throw ArgumentNullException("Value cannot be null.\nParameter name: s");
    return MakeByteArray(EncodeUtf8(text.View()));
}

ScriptString Encoding::GetString(const ScriptArray<uint8_t>& bytes) const
{
    if (bytes.IsNull())
        throw ArgumentNullException("Value cannot be null.\nParameter name: bytes");
    return ScriptString(std::string_view(DecodeToUtf8(ByteArrayView(bytes))));
}
} // namespace OrvexEngine
