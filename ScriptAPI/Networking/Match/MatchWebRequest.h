#pragma once
// The web request a matchmaking call runs: an HTTP POST of URL-encoded form fields with
// the header "Accept: application/json", polled by the response coroutine. The shell's
// natives install the starter; without one a request fails at once with an error text.
#include <string>
#include <utility>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine::Networking::Match
{
class MatchWebRequest : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(MatchWebRequest)
public:
    virtual bool get_isDone() const = 0;
    // Null when there is none.
    virtual ScriptString get_error() const = 0;
    // The body received, as text.
    virtual ScriptString get_text() const = 0;
};

// Names and values in the order they are sent.
typedef std::vector<std::pair<std::string, std::string>> MatchFormFields;
typedef Ref<MatchWebRequest> (*MatchWebRequestStarter)(const std::string& url, const MatchFormFields& fields);

// Null removes it.
void SetMatchWebRequestStarter(MatchWebRequestStarter starter);
Ref<MatchWebRequest> StartMatchWebRequest(const std::string& url, const MatchFormFields& fields);
} // namespace OrvexEngine::Networking::Match
