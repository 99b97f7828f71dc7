// An answer of the matchmaking service as JSON text, read by the response class the first
// byte picks. Invariants: reading raises only the exceptions the responses document
// (FormatException, InvalidCastException, OverflowException, NullReferenceException for a
// null value); a response that read without raising prints itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptingRuntime.h"
#include "ScriptAPI/Networking/Match/MatchResponses.h"

using namespace OrvexEngine::Networking::Match;

namespace
{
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
        const ScriptString text = response->ToString();
        if (text.IsNull())
        {
            std::fprintf(stderr, "invariant broken: a response prints a text\n");
            std::abort();
        }
    }
    return 0;
}
