#include "ScriptAPI/WWW.h"
#include <locale.h>
#include <wctype.h>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/TextEncoding.h"
#include "ScriptAPI/WWWForm.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_WWW_CALL(name) "OrvexEngine.WWW::" name

InternalCallBinding<void(WWW*, const ScriptString&, const ScriptArray<uint8_t>&, const ScriptArray<ScriptString>&)>
    gInitWWW(ORVEX_WWW_CALL("InitWWW(System.String,System.Byte[],System.String[])"));
InternalCallBinding<void(WWW*, bool)> gDestroyWWW(ORVEX_WWW_CALL("DestroyWWW(System.Boolean)"));
InternalCallBinding<bool(const WWW*)> gIsDone(ORVEX_WWW_CALL("get_isDone()"));
InternalCallBinding<ScriptString(const WWW*)> gError(ORVEX_WWW_CALL("get_error()"));
InternalCallBinding<ScriptArray<uint8_t>(const WWW*)> gBytes(ORVEX_WWW_CALL("get_bytes()"));
InternalCallBinding<ScriptString(const WWW*)> gResponseHeadersString(
    ORVEX_WWW_CALL("get_responseHeadersString()"));

const char kWhiteSpace[] = " \t\n\v\f\r";

std::string_view Trim(std::string_view text, const char* characters)
{
    const size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

// Upper case by the Unicode tables of the C library's UTF-8 locale (ASCII only without it).
std::string ToUpper(std::string_view utf8)
{
    static const locale_t utf8Locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    std::string out;
    out.reserve(utf8.size());
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t at = 0;
    while (at < utf8.size())
    {
        size_t length = 1;
        int32_t codePoint = DecodeUtf8Sequence(bytes + at, utf8.size() - at, &length);
        if (codePoint < 0)
            codePoint = 0xFFFD;
        else if (utf8Locale != static_cast<locale_t>(0))
            codePoint = static_cast<int32_t>(towupper_l(static_cast<wint_t>(codePoint), utf8Locale));
        else if (codePoint >= 'a' && codePoint <= 'z')
            codePoint -= 'a' - 'A';
        char buffer[4];
        out.append(buffer, EncodeUtf8CodePoint(static_cast<uint32_t>(codePoint), buffer));
        at += length;
    }
    return out;
}

// Where needle starts in text, comparing ASCII letters without case.
size_t FindIgnoringCase(std::string_view text, std::string_view needle)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t at = 0; at + needle.size() <= text.size(); ++at)
    {
        size_t i = 0;
        while (i < needle.size() && lower(text[at + i]) == lower(needle[i]))
            ++i;
        if (i == needle.size())
            return at;
    }
    return std::string_view::npos;
}
} // namespace

WWW::WWW(const ScriptString& url)
{
    InitWWW(url, nullptr, nullptr);
}

WWW::WWW(const ScriptString& url, const Ref<WWWForm>& form)
{
    if (form.Get() == nullptr)
        throw NullReferenceException("Object reference not set to an instance of an object");
    const StringDictionary headers = form->get_headers();
    const ScriptArray<ScriptString> flattened = FlattenedHeadersFrom(&headers);
    const ScriptArray<uint8_t> postData = form->get_data();
    InitWWW(url, postData, flattened);
}

WWW::~WWW()
{
    // A request that was never started or is disposed has nothing to release.
    if (m_Ptr == nullptr)
        return;
    try
    {
        DestroyWWW(false);
    }
    catch (...)
    {
    }
}

void WWW::InitWWW(const ScriptString& url, const ScriptArray<uint8_t>& postData, const ScriptArray<ScriptString>& iHeaders)
{
    gInitWWW(this, url, postData, iHeaders);
}

void WWW::DestroyWWW(bool cancel)
{
    gDestroyWWW(this, cancel);
}

void WWW::Dispose()
{
    DestroyWWW(true);
}

bool WWW::get_isDone() const
{
    return gIsDone(this);
}

ScriptString WWW::get_error() const
{
    return gError(this);
}

ScriptArray<uint8_t> WWW::get_bytes() const
{
    return gBytes(this);
}

ScriptString WWW::get_responseHeadersString() const
{
    return gResponseHeadersString(this);
}

ScriptString WWW::get_text() const
{
    if (!get_isDone())
        throw OrvexException("WWW is not ready downloading yet");
    const ScriptArray<uint8_t> body = get_bytes();
    return GetTextEncoder().GetString(body);
}

StringDictionary WWW::get_responseHeaders() const
{
    if (!get_isDone())
        throw OrvexException("WWW is not finished downloading yet");
    return ParseHTTPHeaderString(get_responseHeadersString());
}

const Encoding& WWW::get_DefaultEncoding()
{
    return Encoding::get_ASCII();
}

ScriptArray<ScriptString> WWW::FlattenedHeadersFrom(const StringDictionary* headers)
{
    if (headers == nullptr)
        return nullptr;
    ScriptArray<ScriptString> flattened = ScriptArray<ScriptString>::New(headers->get_Count() * 2);
    int32_t index = 0;
    for (const StringDictionary::Entry& entry : *headers)
    {
        if (entry.second.IsNull())
            throw NullReferenceException("Object reference not set to an instance of an object");
        flattened.Set(index++, entry.first);
        flattened.Set(index++, entry.second);
    }
    return flattened;
}

StringDictionary WWW::ParseHTTPHeaderString(const ScriptString& input)
{
    if (input.IsNull())
        throw ArgumentException("input was null to ParseHTTPHeaderString");
    StringDictionary headers;
    const std::string_view text = input.View();
    size_t at = 0;
    bool first = true;
    // Lines end at a line feed, a carriage return or both, as the class library reads them.
    while (at < text.size())
    {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end;
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n' && (at == end || text[end] == '\r'))
            ++at;
        const bool isFirst = first;
        first = false;
        if (isFirst && line.substr(0, 4) == "HTTP")
        {
            headers.set_Item("STATUS", ScriptString(line));
            continue;
        }
        const size_t separator = line.find(": ");
        if (separator == std::string_view::npos)
            continue;
        headers.set_Item(ScriptString(std::string_view(ToUpper(line.substr(0, separator)))),
                         ScriptString(line.substr(separator + 2)));
    }
    return headers;
}

const Encoding& WWW::GetTextEncoder() const
{
    return ResponseTextEncoding(get_responseHeaders());
}

const Encoding& ResponseTextEncoding(const StringDictionary& headers)
{
    ScriptString contentType;
    if (headers.TryGetValue("CONTENT-TYPE", &contentType))
    {
        const std::string_view type = contentType.View();
        const size_t charset = FindIgnoringCase(type, "charset");
        const size_t equals = charset != std::string_view::npos ? type.find('=', charset) : std::string_view::npos;
        if (equals != std::string_view::npos)
        {
            std::string_view name = Trim(Trim(Trim(type.substr(equals + 1), kWhiteSpace), "'\""), kWhiteSpace);
            name = name.substr(0, name.find(';'));
            try
            {
                return Encoding::GetEncoding(name);
            }
            catch (...)
            {
                Debug::Log(ScriptString(std::string_view("Unsupported encoding: '" + std::string(name) + "'")));
            }
        }
    }
    return Encoding::get_UTF8();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::WWW, "OrvexEngine.dll", "OrvexEngine", "WWW", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
