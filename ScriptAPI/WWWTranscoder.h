#pragma once
// The byte-level encoders of web forms: URL encoding (a space as "+", lower-case "%xx"),
// quoted-printable for encoded words (a space as "_", upper-case "=XX") and the 7-bit check.
#include <cstdint>
#include <string>
#include <string_view>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class Encoding;

class WWWTranscoder final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(WWWTranscoder)
public:
    static constexpr char ucHexChars[] = "0123456789ABCDEF";
    static constexpr char lcHexChars[] = "0123456789abcdef";
    static constexpr uint8_t urlEscapeChar = '%';
    static constexpr uint8_t urlSpace = '+';
    static constexpr char urlForbidden[] = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr uint8_t qpEscapeChar = '=';
    static constexpr uint8_t qpSpace = '_';
    static constexpr char qpForbidden[] = "&;=?\"'%+_";

    // A null array raises NullReferenceException.
    static ScriptArray<uint8_t> URLEncode(const ScriptArray<uint8_t>& toEncode);
    static ScriptString QPEncode(const ScriptString& toEncode, const Encoding& e);
    static ScriptArray<uint8_t> Encode(const ScriptArray<uint8_t>& input, uint8_t escapeChar, uint8_t space,
                                       const ScriptArray<uint8_t>& forbidden, bool uppercase);
    static bool SevenBitClean(const ScriptString& s, const Encoding& e);
    static bool SevenBitClean(const ScriptArray<uint8_t>& input);

    // The same over plain bytes, for the form's body.
    static std::string Encode(std::string_view input, uint8_t escapeChar, uint8_t space, std::string_view forbidden,
                              bool uppercase);
    static std::string URLEncode(std::string_view toEncode);
    static std::string QPEncode(std::string_view utf8, const Encoding& e);
    static bool SevenBitClean(std::string_view input);
};
} // namespace OrvexEngine
