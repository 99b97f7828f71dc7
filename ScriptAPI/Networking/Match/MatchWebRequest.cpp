#include "ScriptAPI/Networking/Match/MatchWebRequest.h"
#include <atomic>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine::Networking::Match
{
namespace
{
std::atomic<MatchWebRequestStarter> gStarter{nullptr};

// What a request is when nothing can carry it: done, with the reason.
class UnsentMatchWebRequest final : public MatchWebRequest
{
public:
    bool get_isDone() const override { return true; }
    ScriptString get_error() const override { return ScriptString("No web transport for matchmaking requests"); }
    ScriptString get_text() const override { return ScriptString(""); }
};
} // namespace

void SetMatchWebRequestStarter(MatchWebRequestStarter starter)
{
    gStarter = starter;
}

Ref<MatchWebRequest> StartMatchWebRequest(const std::string& url, const MatchFormFields& fields)
{
    const MatchWebRequestStarter starter = gStarter;
    if (starter == nullptr)
        return NewScriptObject<UnsentMatchWebRequest>();
    return starter(url, fields);
}

ORVEX_SCRIPT_CLASS(MatchWebRequest, "OrvexEngine.dll", "OrvexEngine.Networking.Match", "MatchWebRequest",
                   ScriptingObject, kTypeAttributeAbstract)
{
    ORVEX_METHOD(get_isDone);
    ORVEX_METHOD(get_error);
    ORVEX_METHOD(get_text);
}
} // namespace OrvexEngine::Networking::Match
