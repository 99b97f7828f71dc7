// A web response as script code reads it: the header block the shell hands over, then the
// body, split at the first NUL byte. The block is parsed into the response headers and the
// body decoded by their charset. Invariants: parsing raises nothing, every key is free of
// lower-case ASCII letters and holds no line break, and the decoded text is well-formed UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Platform/ScriptingRuntime/ScriptStringEncoding.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/ScriptAPIRegistration.h"
#include "ScriptAPI/TextEncoding.h"
#include "ScriptAPI/WWW.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The unknown-charset line goes nowhere here.
void IgnoreLog(int32_t, const ScriptString&, const ScriptingObject*)
{
}

bool IsWellFormedUtf8(const std::string& text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t at = 0;
    while (at < text.size())
    {
        size_t length = 1;
        if (DecodeUtf8Sequence(bytes + at, text.size() - at, &length) < 0)
            return false;
        at += length;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterScriptAPIClasses();
        RegisterInternalCall("OrvexEngine.Debug::Internal_Log", &IgnoreLog);
        return true;
    }();
    (void)registered;
    const char* text = reinterpret_cast<const char*>(data);
    // An empty input may come without a buffer.
    const void* nul = size != 0 ? std::memchr(data, 0, size) : nullptr;
    const size_t headerLength = nul != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
    const ScriptString block(std::string_view(text, headerLength));
    const OrvexEngine::StringDictionary headers = OrvexEngine::WWW::ParseHTTPHeaderString(block);
    for (const OrvexEngine::StringDictionary::Entry& entry : headers)
    {
        for (const char c : entry.first.View())
        {
            Check(!(c >= 'a' && c <= 'z'), "keys are upper case");
            Check(c != '\r' && c != '\n', "keys hold no line break");
        }
        Check(!entry.second.IsNull(), "values are never null");
    }
    const std::string_view body = headerLength < size ? std::string_view(text + headerLength + 1, size - headerLength - 1)
                                                       : std::string_view();
    const std::string decoded = OrvexEngine::ResponseTextEncoding(headers).DecodeToUtf8(body);
    Check(IsWellFormedUtf8(decoded), "decoded text is well-formed UTF-8");
    return 0;
}
