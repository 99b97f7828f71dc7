// An answer of the matchmaking service as JSON text, read by the response class the first
// byte picks, and the same text as the client logs it. Invariants: reading raises only the
// exceptions the responses document (FormatException, InvalidCastException,
// OverflowException, NullReferenceException for a null value); a response that read
// without raising prints itself; hiding access tokens changes nothing a second time and
// leaves text without the key as it was.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/Networking/Match/MatchResponses.h"
#include "ScriptAPI/Networking/Match/NetworkMatch.h"

using namespace OrvexEngine::Networking::Match;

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

Ref<ResponseBase> ResponseOf(uint8_t which)
{
    switch (which % 6)
    {
    case 0: return NewScriptObject<BasicResponse>();
    case 1: return NewScriptObject<CreateMatchResponse>();
    case 2: return NewScriptObject<JoinMatchResponse>();
    case 3: return NewScriptObject<ListMatchResponse>();
    case 4: return NewScriptObject<MatchDesc>();
    default: return NewScriptObject<MatchDirectConnectInfo>();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterScriptingRuntimeClasses();
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string hidden = HideAccessTokens(text);
    Check(HideAccessTokens(hidden) == hidden, "hiding twice changes nothing more");
    if (text.find("\"accessTokenString\"") == std::string::npos)
        Check(hidden == text, "text without tokens is kept");
    const nlohmann::json value =
        nlohmann::json::parse(reinterpret_cast<const char*>(data + 1), reinterpret_cast<const char*>(data + size),
                              nullptr, false);
    if (value.is_discarded())
        return 0;
    const Ref<ResponseBase> response = ResponseOf(data[0]);
    bool read = false;
    try
    {
        response->Parse(value);
        read = true;
    }
    catch (const FormatException&)
    {
    }
    catch (const InvalidCastException&)
    {
    }
    catch (const OverflowException&)
    {
    }
    catch (const NullReferenceException&)
    {
    }
    if (read)
    {
        Check(!response->ToString().IsNull(), "a response prints a text");
    }
    return 0;
}
