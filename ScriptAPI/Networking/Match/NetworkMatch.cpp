#include "ScriptAPI/Networking/Match/NetworkMatch.h"
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Networking/Utility.h"
#include "ScriptAPI/PlayerPrefs.h"

namespace OrvexEngine::Networking::Match
{
namespace
{
const char* const kBaseAddressSetting = "ORVEX_MATCHMAKING_URL";
const char* const kDashboardAddressSetting = "ORVEX_MATCHMAKING_DASHBOARD_URL";
const char* const kDefaultBaseAddress = "https://matchmaking.orvex.example";
const char* const kDefaultDashboardAddress = "https://dashboard.orvex.example/";

std::string Setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? std::string(value) : std::string(fallback);
}

void Log(const std::string& text)
{
    Debug::Log(ScriptValue(ScriptString(std::string_view(text))));
}

void LogError(const std::string& text)
{
    Debug::LogError(ScriptValue(ScriptString(std::string_view(text))));
}

// As an unsigned 64-bit decimal number with optional blanks around it and a leading "+".
bool ParseUnsigned(std::string_view text, uint64_t* value)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), *value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string Text(const ScriptString& text)
{
    return std::string(text.View());
}

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

// The fields every request starts with.
MatchFormFields CommonFields(const std::string& accessToken)
{
    return {{"sourceId", Types::EnumText(Utility::GetSourceID())},
            {"appId", Types::EnumText(Utility::GetAppID())},
            {"accessTokenString", accessToken},
            {"domain", "0"}};
}

template <class R> const R& Required(const Ref<R>& request)
{
    return *request.operator->();
}

// The response's own text; a response whose reading stopped before its lists prints its
// response part instead of raising.
template <class T> std::string ResponseText(const T& response)
{
    try
    {
        return Text(response.ToString());
    }
    catch (const NullReferenceException&)
    {
        return Text(response.Response::ToString());
    }
}
} // namespace

std::string GetMatchmakingBaseAddress()
{
    return Setting(kBaseAddressSetting, kDefaultBaseAddress);
}

std::string GetMatchmakingDashboardAddress()
{
    return Setting(kDashboardAddressSetting, kDefaultDashboardAddress);
}

std::string ResolveMatchmakingPath(const std::string& baseAddress, const char* path)
{
    const size_t scheme = baseAddress.find("://");
    if (scheme == std::string::npos || scheme == 0 || scheme + 3 >= baseAddress.size())
        throw FormatException("Invalid URI: The format of the URI could not be determined.");
    const size_t authorityEnd = baseAddress.find_first_of("/?#", scheme + 3);
    return baseAddress.substr(0, authorityEnd) + path;
}

std::string HideAccessTokens(const std::string& text)
{
    static const std::string kKey = "\"accessTokenString\"";
    std::string result;
    size_t copied = 0;
    for (size_t at = text.find(kKey); at != std::string::npos; at = text.find(kKey, at))
    {
        size_t cursor = at + kKey.size();
        while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor])))
            ++cursor;
        at = cursor;
        if (cursor >= text.size() || text[cursor] != ':')
            continue;
        ++cursor;
        while (cursor < text.size() && std::isspace(static_cast<unsigned char>(text[cursor])))
            ++cursor;
        if (cursor >= text.size())
            break;
        // The value runs to its closing quote, or for a bare value to the next separator.
        size_t end = cursor;
        if (text[cursor] == '"')
        {
            for (end = cursor + 1; end < text.size() && text[end] != '"'; ++end)
            {
                if (text[end] == '\\')
                    ++end;
            }
            end = end < text.size() ? end + 1 : text.size();
        }
        else
        {
            while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']')
                ++end;
        }
        result.append(text, copied, cursor - copied);
        result += "\"(hidden)\"";
        copied = end;
        at = end;
    }
    result.append(text, copied, std::string::npos);
    return result;
}

NetworkMatch::NetworkMatch() : m_BaseUri(std::string_view(GetMatchmakingBaseAddress()))
{
    const ScriptString id = PlayerPrefs::GetString(kMultiplayerNetworkingIdKey);
    uint64_t appId = 0;
    if (ParseUnsigned(id.View(), &appId))
        SetProgramAppID(Types::AppID(appId));
    else
        Log("Failed to read the ID for the match maker, please set the Cloud Project ID string in the Player "
            "Settings (see " + GetMatchmakingDashboardAddress() + ").");
}

void NetworkMatch::SetProgramAppID(Types::AppID programAppID)
{
    Utility::SetAppID(programAppID);
}

std::string NetworkMatch::RequestAddress(const char* path, const char* logPrefix) const
{
    const std::string address = ResolveMatchmakingPath(Text(m_BaseUri), path);
    Log(logPrefix + address);
    return address;
}

template <class T>
ScriptCoroutine NetworkMatch::ProcessMatchResponse(Ref<MatchWebRequest> client, ResponseDelegate<T> callback)
{
    co_yield ::YieldInstruction::WebRequest(client);
    // The host resumes a web request's waiter once it is done; any other host a frame later.
    while (!client->get_isDone())
        co_yield nullptr;
    Ref<T> response;
    const ScriptString error = client->get_error();
    const std::string body = Text(client->get_text());
    if (error.IsNullOrEmpty())
    {
        const nlohmann::json value = nlohmann::json::parse(body, nullptr, false);
        if (!value.is_discarded() && value.is_object())
        {
            response = NewScriptObject<T>();
            try
            {
                response->Parse(value);
            }
            catch (const FormatException& exception)
            {
                Log(HideAccessTokens(Text(exception.get_Message())));
            }
        }
        if (response.Get() != nullptr)
            Log("JSON Response: " + ResponseText(*response));
        else
            LogError("Could not parse: " + HideAccessTokens(body));
    }
    else
    {
        LogError("Request error: " + Text(error));
        LogError("Raw response: " + HideAccessTokens(body));
    }
    callback(response);
}

Ref<Coroutine> NetworkMatch::CreateMatch(const ScriptString& matchName, uint32_t matchSize, bool matchAdvertise,
                                         const ScriptString& matchPassword,
                                         const ResponseDelegate<CreateMatchResponse>& callback)
{
    const Ref<CreateMatchRequest> req = NewScriptObject<CreateMatchRequest>();
    req->set_name(matchName);
    req->set_size(matchSize);
    req->set_advertise(matchAdvertise);
    req->set_password(matchPassword);
    return CreateMatch(req, callback);
}

Ref<Coroutine> NetworkMatch::CreateMatch(const Ref<CreateMatchRequest>& req,
                                         const ResponseDelegate<CreateMatchResponse>& callback)
{
    const std::string address = RequestAddress("/json/reply/CreateMatchRequest", "MatchMakingClient Create :");
    const CreateMatchRequest& request = Required(req);
    MatchFormFields fields = CommonFields("0");
    fields.emplace_back("name", Text(request.name));
    fields.emplace_back("size", std::to_string(request.size));
    fields.emplace_back("advertise", Flag(request.advertise));
    fields.emplace_back("password", Text(request.password));
    return StartCoroutine(ProcessMatchResponse<CreateMatchResponse>(StartMatchWebRequest(address, fields), callback));
}

Ref<Coroutine> NetworkMatch::JoinMatch(Types::NetworkID netId, const ScriptString& matchPassword,
                                       const ResponseDelegate<JoinMatchResponse>& callback)
{
    const Ref<JoinMatchRequest> req = NewScriptObject<JoinMatchRequest>();
    req->set_networkId(netId);
    req->set_password(matchPassword);
    return JoinMatch(req, callback);
}

Ref<Coroutine> NetworkMatch::JoinMatch(const Ref<JoinMatchRequest>& req, const ResponseDelegate<JoinMatchResponse>& callback)
{
    const std::string address = RequestAddress("/json/reply/JoinMatchRequest", "MatchMakingClient Join :");
    const JoinMatchRequest& request = Required(req);
    MatchFormFields fields = CommonFields("0");
    fields.emplace_back("networkId", Types::EnumText(request.networkId));
    fields.emplace_back("password", Text(request.password));
    return StartCoroutine(ProcessMatchResponse<JoinMatchResponse>(StartMatchWebRequest(address, fields), callback));
}

Ref<Coroutine> NetworkMatch::DestroyMatch(Types::NetworkID netId, const ResponseDelegate<BasicResponse>& callback)
{
    const Ref<DestroyMatchRequest> req = NewScriptObject<DestroyMatchRequest>();
    req->set_networkId(netId);
    return DestroyMatch(req, callback);
}

Ref<Coroutine> NetworkMatch::DestroyMatch(const Ref<DestroyMatchRequest>& req, const ResponseDelegate<BasicResponse>& callback)
{
    const std::string address = RequestAddress("/json/reply/DestroyMatchRequest", "MatchMakingClient Destroy :");
    const DestroyMatchRequest& request = Required(req);
    MatchFormFields fields = CommonFields(Text(Utility::GetAccessTokenForNetwork(request.networkId)->GetByteString()));
    fields.emplace_back("networkId", Types::EnumText(request.networkId));
    return StartCoroutine(ProcessMatchResponse<BasicResponse>(StartMatchWebRequest(address, fields), callback));
}

Ref<Coroutine> NetworkMatch::DropConnection(Types::NetworkID netId, Types::NodeID dropNodeId,
                                            const ResponseDelegate<BasicResponse>& callback)
{
    const Ref<DropConnectionRequest> req = NewScriptObject<DropConnectionRequest>();
    req->set_networkId(netId);
    req->set_nodeId(dropNodeId);
    return DropConnection(req, callback);
}

Ref<Coroutine> NetworkMatch::DropConnection(const Ref<DropConnectionRequest>& req,
                                            const ResponseDelegate<BasicResponse>& callback)
{
    const std::string address =
        RequestAddress("/json/reply/DropConnectionRequest", "MatchMakingClient DropConnection :");
    const DropConnectionRequest& request = Required(req);
    MatchFormFields fields = CommonFields(Text(Utility::GetAccessTokenForNetwork(request.networkId)->GetByteString()));
    fields.emplace_back("networkId", Types::EnumText(request.networkId));
    fields.emplace_back("nodeId", Types::EnumText(request.nodeId));
    return StartCoroutine(ProcessMatchResponse<BasicResponse>(StartMatchWebRequest(address, fields), callback));
}

Ref<Coroutine> NetworkMatch::ListMatches(int32_t startPageNumber, int32_t resultPageSize,
                                         const ScriptString& matchNameFilter,
                                         const ResponseDelegate<ListMatchResponse>& callback)
{
    const Ref<ListMatchRequest> req = NewScriptObject<ListMatchRequest>();
    req->set_pageNum(startPageNumber);
    req->set_pageSize(resultPageSize);
    req->set_nameFilter(matchNameFilter);
    return ListMatches(req, callback);
}

Ref<Coroutine> NetworkMatch::ListMatches(const Ref<ListMatchRequest>& req, const ResponseDelegate<ListMatchResponse>& callback)
{
    const std::string address = RequestAddress("/json/reply/ListMatchRequest", "MatchMakingClient ListMatches :");
    const ListMatchRequest& request = Required(req);
    MatchFormFields fields = CommonFields("0");
    fields.emplace_back("pageSize", std::to_string(request.pageSize));
    fields.emplace_back("pageNum", std::to_string(request.pageNum));
    fields.emplace_back("nameFilter", Text(request.nameFilter));
    return StartCoroutine(ProcessMatchResponse<ListMatchResponse>(StartMatchWebRequest(address, fields), callback));
}

void DefineNetworkMatchClasses()
{
    Utility::StaticClass();
    MatchWebRequest::StaticClass();
    NetworkMatch::StaticClass();
}

ORVEX_SCRIPT_CLASS(NetworkMatch, "OrvexEngine.dll", "OrvexEngine.Networking.Match", "NetworkMatch", MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_PRIVATE_FIELD(m_BaseUri);
    ORVEX_METHOD(get_baseUri);
    ORVEX_METHOD(set_baseUri);
    ORVEX_METHOD(SetProgramAppID);
}
} // namespace OrvexEngine::Networking::Match
