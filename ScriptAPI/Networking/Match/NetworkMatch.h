#pragma once
// The matchmaking client: a script component that creates, joins, destroys and lists
// matches and drops connections. Each call posts one form to a fixed path under the
// service's base address and runs a coroutine that waits for the answer, reads it as JSON
// into the call's response class and hands the result to the caller's delegate (null on a
// transport error or an answer that is not a JSON object). Access tokens never reach the log.
#include <cstdint>
#include <string>
#include "Platform/ScriptingRuntime/ScriptDelegate.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Networking/Match/MatchRequests.h"
#include "ScriptAPI/Networking/Match/MatchResponses.h"
#include "ScriptAPI/Networking/Match/MatchWebRequest.h"

namespace OrvexEngine::Networking::Match
{
template <class T> using ResponseDelegate = ScriptDelegate<void(Ref<T>)>;

class NetworkMatch : public MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(NetworkMatch)
public:
    // The player-preferences key of the project's matchmaking application id.
    static constexpr const char* kMultiplayerNetworkingIdKey = "CloudNetworkingId";

    // The base address from the settings; the application id from the preference when it
    // holds an unsigned decimal number, else a log line saying how to set it.
    NetworkMatch();

    ScriptString get_baseUri() const { return m_BaseUri; }
    void set_baseUri(const ScriptString& value) { m_BaseUri = value; }
    void SetProgramAppID(Types::AppID programAppID);

    Ref<Coroutine> CreateMatch(const ScriptString& matchName, uint32_t matchSize, bool matchAdvertise,
                               const ScriptString& matchPassword, const ResponseDelegate<CreateMatchResponse>& callback);
    // A null request raises NullReferenceException after the log line.
    Ref<Coroutine> CreateMatch(const Ref<CreateMatchRequest>& req, const ResponseDelegate<CreateMatchResponse>& callback);
    Ref<Coroutine> JoinMatch(Types::NetworkID netId, const ScriptString& matchPassword,
                             const ResponseDelegate<JoinMatchResponse>& callback);
    Ref<Coroutine> JoinMatch(const Ref<JoinMatchRequest>& req, const ResponseDelegate<JoinMatchResponse>& callback);
    Ref<Coroutine> DestroyMatch(Types::NetworkID netId, const ResponseDelegate<BasicResponse>& callback);
    Ref<Coroutine> DestroyMatch(const Ref<DestroyMatchRequest>& req, const ResponseDelegate<BasicResponse>& callback);
    Ref<Coroutine> DropConnection(Types::NetworkID netId, Types::NodeID dropNodeId,
                                  const ResponseDelegate<BasicResponse>& callback);
    Ref<Coroutine> DropConnection(const Ref<DropConnectionRequest>& req, const ResponseDelegate<BasicResponse>& callback);
    Ref<Coroutine> ListMatches(int32_t startPageNumber, int32_t resultPageSize, const ScriptString& matchNameFilter,
                               const ResponseDelegate<ListMatchResponse>& callback);
    Ref<Coroutine> ListMatches(const Ref<ListMatchRequest>& req, const ResponseDelegate<ListMatchResponse>& callback);

    // The service's base address; the request paths replace its path.
    ScriptString m_BaseUri;

private:
    template <class T> ScriptCoroutine ProcessMatchResponse(Ref<MatchWebRequest> client, ResponseDelegate<T> callback);
    // Logs the prefix and the full address; the address to post to.
    std::string RequestAddress(const char* path, const char* logPrefix) const;
};

// The settings: the service's base address (ORVEX_MATCHMAKING_URL, https by default) and
// the project dashboard named in the missing-id log line (ORVEX_MATCHMAKING_DASHBOARD_URL).
std::string GetMatchmakingBaseAddress();
std::string GetMatchmakingDashboardAddress();
// The path replaces the base address's path, query and fragment; a base address without a
// scheme and host raises FormatException.
std::string ResolveMatchmakingPath(const std::string& baseAddress, const char* path);
// The text with the value of every "accessTokenString" key hidden, for the log.
std::string HideAccessTokens(const std::string& text);

void DefineNetworkMatchClasses();
} // namespace OrvexEngine::Networking::Match
