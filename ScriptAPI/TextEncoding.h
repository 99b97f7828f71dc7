#pragma once
// The class library's text encodings, as far as the API's web classes use them: UTF-8, ASCII,
// UTF-16 in both byte orders, and any other character set the C library's converter knows,
// looked up by name. Encoding replaces what it cannot represent by "?"; decoding replaces
// ill-formed input by U+FFFD, as the managed encodings do.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class Encoding
{
public:
    enum Kind
    {
        kUTF8,
        kASCII,
        kUTF16LE,
        kUTF16BE,
        // Through the C library's converter, under m_ConverterName.
        kConverter,
    };

    static const Encoding& get_UTF8();
    static const Encoding& get_ASCII();
    // UTF-16, little-endian.
    static const Encoding& get_Unicode();
    static const Encoding& get_BigEndianUnicode();
    // By name, ignoring case; an unknown name raises ArgumentException
    // "'<name>' is not a supported encoding name.". The answer lives for the whole run.
    static const Encoding& GetEncoding(std::string_view name);

    // A null string raises ArgumentNullException.
    ScriptArray<uint8_t> GetBytes(const ScriptString& text) const;
    // A null array raises ArgumentNullException.
    ScriptString GetString(const ScriptArray<uint8_t>& bytes) const;
    // The same over plain bytes: UTF-8 text in, encoded bytes out, and back.
    std::string EncodeUtf8(std::string_view utf8) const;
    std::string DecodeToUtf8(std::string_view bytes) const;

    // The names of the encoding for web pages and for mail headers.
    const char* get_WebName() const { return m_WebName.c_str(); }
    const char* get_HeaderName() const { return m_WebName.c_str(); }
    Kind GetKind() const { return m_Kind; }

    Encoding(Kind kind, std::string webName, std::string converterName = std::string());
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

private:
    Kind m_Kind;
    std::string m_WebName;
    std::string m_ConverterName;
};
} // namespace OrvexEngine
