#include "ScriptAPI/WWWTranscoder.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/TextEncoding.h"

namespace OrvexEngine
{
namespace
{
std::string_view BytesOf(const ScriptArray<uint8_t>& bytes)
{
    if (bytes.IsNull())
        throw NullReferenceException("Object reference not set to an instance of an object");
    return ByteArrayView(bytes);
}

std::string_view Literal(const char* text, size_t size)
{
    // The literals' terminating zero is no part of the set.
    return std::string_view(text, size - 1);
}
} // namespace

std::string WWWTranscoder::Encode(std::string_view input, uint8_t escapeChar, uint8_t space, std::string_view forbidden,
                                  bool uppercase)
{
    const char* hexChars = uppercase ? ucHexChars : lcHexChars;
    std::string out;
    out.reserve(input.size() * 2);
    for (const char c : input)
    {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b == 32)
            out.push_back(static_cast<char>(space));
        else if (b >= 32 && b <= 126 && forbidden.find(c) == std::string_view::npos)
            out.push_back(c);
        else
        {
            out.push_back(static_cast<char>(escapeChar));
            out.push_back(hexChars[b >> 4]);
            out.push_back(hexChars[b & 15]);
        }
    }
    return out;
}

std::string WWWTranscoder::URLEncode(std::string_view toEncode)
{
    return Encode(toEncode, urlEscapeChar, urlSpace, Literal(urlForbidden, sizeof(urlForbidden)), false);
}

std::string WWWTranscoder::QPEncode(std::string_view utf8, const Encoding& e)
{
    return Encode(e.EncodeUtf8(utf8), qpEscapeChar, qpSpace, Literal(qpForbidden, sizeof(qpForbidden)), true);
}

bool WWWTranscoder::SevenBitClean(std::string_view input)
{
    for (const char c : input)
        if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126)
            return false;
    return true;
}

ScriptArray<uint8_t> WWWTranscoder::URLEncode(const ScriptArray<uint8_t>& toEncode)
{
    return MakeByteArray(URLEncode(BytesOf(toEncode)));
}

ScriptString WWWTranscoder::QPEncode(const ScriptString& toEncode, const Encoding& e)
{
    // The encoded bytes are ASCII, so reading them back as ASCII is a plain copy.
    const std::string bytes = Encode(ByteArrayView(e.GetBytes(toEncode)), qpEscapeChar, qpSpace,
                                     Literal(qpForbidden, sizeof(qpForbidden)), true);
    return ScriptString(std::string_view(bytes));
}

ScriptArray<uint8_t> WWWTranscoder::Encode(const ScriptArray<uint8_t>& input, uint8_t escapeChar, uint8_t space,
                                           const ScriptArray<uint8_t>& forbidden, bool uppercase)
{
    return MakeByteArray(Encode(BytesOf(input), escapeChar, space, BytesOf(forbidden), uppercase));
}

bool WWWTranscoder::SevenBitClean(const ScriptString& s, const Encoding& e)
{
    return SevenBitClean(ByteArrayView(e.GetBytes(s)));
}

bool WWWTranscoder::SevenBitClean(const ScriptArray<uint8_t>& input)
{
    return SevenBitClean(BytesOf(input));
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::WWWTranscoder, "OrvexEngine.dll", "OrvexEngine", "WWWTranscoder", ScriptingObject,
                   kTypeAttributeSealed)
{
}
