#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Networking/Match/NetworkMatch.h"
#include "ScriptAPI/Networking/Utility.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/iOS/PreferencesTestScope.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace NetworkMatchApiTestsFile
{
using namespace OrvexEngine::Networking;
using namespace OrvexEngine::Networking::Match;
using Types::NetworkID;
using Types::NodeID;
typedef LoopbackHttpServer::Response ServerResponse;

namespace
{
ServerResponse Json(const std::string& body, int status = 200)
{
    ServerResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "application/json"}};
    response.body = body;
    return response;
}

// A form body's fields, in order, as sent (still encoded).
std::vector<std::pair<std::string, std::string>> Fields(const std::string& body)
{
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    while (start <= body.size())
    {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string field = body.substr(start, end - start);
        const size_t equals = field.find('=');
        fields.emplace_back(field.substr(0, equals), equals == std::string::npos ? "" : field.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

std::vector<std::string> FieldNames(const std::string& body)
{
    std::vector<std::string> names;
    for (const auto& field : Fields(body))
        names.push_back(field.first);
    return names;
}

std::string FieldValue(const std::string& body, const std::string& name)
{
    for (const auto& field : Fields(body))
    {
        if (field.first == name)
            return field.second;
    }
    return "(absent)";
}

// Lines logged while a coroutine runs carry its stack trace after the message.
bool Logged(const LogCapture& log, const std::string& message)
{
    for (const std::string& text : log.messages)
    {
        if (text == message || text.rfind(message + "\n", 0) == 0)
            return true;
    }
    return false;
}

template <class T> struct Answers
{
    std::vector<Ref<T>> responses;
    ResponseDelegate<T> Callback()
    {
        ResponseDelegate<T> callback;
        callback += ResponseDelegate<T>::OfCallable([this](Ref<T> response) { responses.push_back(response); });
        return callback;
    }
};

class NetworkMatchTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_Preferences.reset(new PreferencesTestScope("NetworkMatchApi"));
        m_SavedAppID = Utility::s_programAppID;
        Utility::s_programAppID = Types::AppID::Invalid;
        ASSERT_TRUE(server.Start());
    }

    void TearDown() override
    {
        server.Stop();
        Utility::s_programAppID = m_SavedAppID;
        m_Preferences.reset();
        ScriptHostTest::TearDown();
    }

    Ref<NetworkMatch> MatchMaker()
    {
        Orvex::GameObject& gameObject = MakeGameObject("matchmaker");
        MonoBehaviour& component = AddScript(gameObject, NetworkMatch::StaticClass());
        Ref<NetworkMatch> client(static_cast<NetworkMatch*>(component.GetInstance()));
        client->set_baseUri(ScriptString(std::string_view(server.GetURL("/ignored/path?x=1"))));
        return client;
    }

    // Frames until the answers came in (or a generous bound).
    template <class T> void RunUntilAnswered(const Answers<T>& answers, size_t count = 1)
    {
        for (int frame = 0; frame < 500 && answers.responses.size() < count; ++frame)
        {
            GetHttpMainQueue().WaitForPending(0.01);
            GetHttpMainQueue().RunPending();
            RunFrame();
        }
        ASSERT_EQ(count, answers.responses.size());
    }

    LoopbackHttpServer server;

private:
    std::unique_ptr<PreferencesTestScope> m_Preferences;
    Types::AppID m_SavedAppID = Types::AppID::Invalid;
};

TEST_F(NetworkMatchTest, ACreateRequestPostsItsFieldsAndReadsTheAnswer)
{
    server.Route("/json/reply/CreateMatchRequest",
                 Json(R"j({"success": true, "extendedInfo": "", "address": "10.0.0.2", "port": 7777,
                          "networkId": 4660, "accessTokenString": "secret-token", "nodeId": 2, "usingRelay": true})j"));
    LogCapture log;
    Ref<NetworkMatch> client = MatchMaker();
    EXPECT_TRUE(Logged(log, "Failed to read the ID for the match maker, please set the Cloud Project ID string in the "
                             "Player Settings (see " + GetMatchmakingDashboardAddress() + ")."));

    Answers<CreateMatchResponse> answers;
    client->CreateMatch("five a side", 4, true, "", answers.Callback());
    RunUntilAnswered(answers);

    const Ref<CreateMatchResponse> response = answers.responses[0];
    ASSERT_NE(nullptr, response.Get());
    EXPECT_TRUE(response->get_success());
    EXPECT_EQ("10.0.0.2", response->get_address().View());
    EXPECT_EQ(7777, response->get_port());
    EXPECT_EQ(NetworkID(4660), response->get_networkId());
    EXPECT_EQ(NodeID(2), response->get_nodeId());
    EXPECT_TRUE(response->get_usingRelay());

    const std::vector<LoopbackHttpServer::Request> requests = server.GetRequestsTo("/json/reply/CreateMatchRequest");
    ASSERT_EQ(1u, requests.size());
    const LoopbackHttpServer::Request& request = requests[0];
    EXPECT_EQ("POST", request.method);
    ASSERT_NE(nullptr, request.FindHeader("Accept"));
    EXPECT_EQ("application/json", *request.FindHeader("Accept"));
    ASSERT_NE(nullptr, request.FindHeader("Content-Type"));
    EXPECT_EQ("application/x-www-form-urlencoded", *request.FindHeader("Content-Type"));
    EXPECT_EQ((std::vector<std::string>{"sourceId", "appId", "accessTokenString", "domain", "name", "size", "advertise",
                                        "password"}),
              FieldNames(request.body));
    // Without the preference the application id goes as Invalid.
    EXPECT_EQ("Invalid", FieldValue(request.body, "appId"));
    EXPECT_EQ(Types::EnumText(Utility::GetSourceID()), FieldValue(request.body, "sourceId"));
    EXPECT_EQ("0", FieldValue(request.body, "accessTokenString"));
    EXPECT_EQ("five+a+side", FieldValue(request.body, "name"));
    EXPECT_EQ("4", FieldValue(request.body, "size"));
    EXPECT_EQ("True", FieldValue(request.body, "advertise"));
    EXPECT_EQ("", FieldValue(request.body, "password"));

    EXPECT_TRUE(Logged(log, "MatchMakingClient Create :" + server.GetURL("/json/reply/CreateMatchRequest")));
    EXPECT_TRUE(Logged(log, "JSON Response: " + std::string(response->ToString().View())));
    for (const std::string& message : log.messages)
        EXPECT_EQ(std::string::npos, message.find("secret-token")) << message;
}

TEST_F(NetworkMatchTest, AListRequestSendsTheProjectIdAndExactlyItsFields)
{
    OrvexEngine::PlayerPrefs::SetString(NetworkMatch::kMultiplayerNetworkingIdKey, " 123 ");
    server.Route("/json/reply/ListMatchRequest",
                 Json(R"j({"success": true, "extendedInfo": "", "matches": [{"networkId": 9, "name": "m",
                          "maxSize": 4, "currentSize": 1, "isPrivate": false, "directConnectInfos": []}]})j"));
    Ref<NetworkMatch> client = MatchMaker();
    EXPECT_EQ(Types::AppID(123), Utility::GetAppID());
    Answers<ListMatchResponse> answers;
    client->ListMatches(2, 20, "m & n", answers.Callback());
    RunUntilAnswered(answers);
    ASSERT_NE(nullptr, answers.responses[0].Get());
    ASSERT_EQ(1, answers.responses[0]->matches.Count());
    EXPECT_EQ(NetworkID(9), answers.responses[0]->matches.Get(0)->networkId);

    const std::vector<LoopbackHttpServer::Request> requests = server.GetRequestsTo("/json/reply/ListMatchRequest");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ((std::vector<std::string>{"sourceId", "appId", "accessTokenString", "domain", "pageSize", "pageNum",
                                        "nameFilter"}),
              FieldNames(requests[0].body));
    EXPECT_EQ("123", FieldValue(requests[0].body, "appId"));
    EXPECT_EQ("0", FieldValue(requests[0].body, "domain"));
    EXPECT_EQ("20", FieldValue(requests[0].body, "pageSize"));
    EXPECT_EQ("2", FieldValue(requests[0].body, "pageNum"));
    EXPECT_EQ("m+%26+n", FieldValue(requests[0].body, "nameFilter"));
}

TEST_F(NetworkMatchTest, DestroyAndDropSendTheNetworksTokenAndTheirIds)
{
    server.Route("/json/reply/DestroyMatchRequest", Json(R"j({"success": true, "extendedInfo": "gone"})j"));
    server.Route("/json/reply/DropConnectionRequest", Json(R"j({"success": true, "extendedInfo": "dropped"})j"));
    Ref<NetworkMatch> client = MatchMaker();
    Answers<BasicResponse> answers;
    client->DestroyMatch(NetworkID(77), answers.Callback());
    client->DropConnection(NetworkID::Invalid, NodeID(0), answers.Callback());
    RunUntilAnswered(answers, 2);
    for (const Ref<BasicResponse>& response : answers.responses)
    {
        ASSERT_NE(nullptr, response.Get());
        EXPECT_TRUE(response->get_success());
    }

    // No token is stored for the network: 64 zero bytes in Base64, form-encoded.
    const std::string zeroToken = std::string(86, 'A') + "%3d%3d";
    const auto destroyed = server.GetRequestsTo("/json/reply/DestroyMatchRequest");
    ASSERT_EQ(1u, destroyed.size());
    EXPECT_EQ((std::vector<std::string>{"sourceId", "appId", "accessTokenString", "domain", "networkId"}),
              FieldNames(destroyed[0].body));
    EXPECT_EQ(zeroToken, FieldValue(destroyed[0].body, "accessTokenString"));
    EXPECT_EQ("77", FieldValue(destroyed[0].body, "networkId"));
    const auto dropped = server.GetRequestsTo("/json/reply/DropConnectionRequest");
    ASSERT_EQ(1u, dropped.size());
    EXPECT_EQ(zeroToken, FieldValue(dropped[0].body, "accessTokenString"));
    EXPECT_EQ("Invalid", FieldValue(dropped[0].body, "networkId"));
    EXPECT_EQ("Invalid", FieldValue(dropped[0].body, "nodeId"));
}

TEST_F(NetworkMatchTest, BadAnswersGiveClearErrorsAndANullResponse)
{
    struct Case
    {
        const char* name;
        ServerResponse answer;
        const char* logged;
    };
    const Case cases[] = {
        {"array", Json("[1,2]"), "Could not parse: [1,2]"},
        {"not json", Json("<html>busy</html>"), "Could not parse: <html>busy</html>"},
        {"truncated", Json(R"j({"success": true, "accessTokenString": "secret-token")j"),
         R"j(Could not parse: {"success": true, "accessTokenString": "(hidden)")j"},
        {"server error", Json(R"j({"accessTokenString":"secret-token"})j", 500), "Request error: 500: Internal Server Error"},
    };
    Ref<NetworkMatch> client = MatchMaker();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.Route("/json/reply/JoinMatchRequest", c.answer);
        LogCapture log;
        Answers<JoinMatchResponse> answers;
        client->JoinMatch(NetworkID(5), "pw", answers.Callback());
        RunUntilAnswered(answers);
        EXPECT_EQ(nullptr, answers.responses[0].Get());
        EXPECT_TRUE(Logged(log, c.logged)) << log.console;
        if (c.answer.status == 500)
        {
            bool rawResponse = false;
            for (const std::string& message : log.messages)
                rawResponse = rawResponse || message.rfind("Raw response: ", 0) == 0;
            EXPECT_TRUE(rawResponse);
        }
        for (const std::string& message : log.messages)
            EXPECT_EQ(std::string::npos, message.find("secret-token")) << message;
    }
}

TEST_F(NetworkMatchTest, AFailureAnswerReachesTheCallbackAsAnUnsuccessfulResponse)
{
    server.Route("/json/reply/ListMatchRequest", Json(R"j({"success": false, "extendedInfo": "full"})j"));
    server.Route("/json/reply/CreateMatchRequest", Json(R"j({"success": false, "extendedInfo": "no room"})j"));
    Ref<NetworkMatch> client = MatchMaker();
    LogCapture log;
    Answers<ListMatchResponse> lists;
    client->ListMatches(0, 10, "", lists.Callback());
    RunUntilAnswered(lists);
    ASSERT_NE(nullptr, lists.responses[0].Get());
    EXPECT_FALSE(lists.responses[0]->get_success());
    EXPECT_EQ("full", lists.responses[0]->get_extendedInfo().View());
    EXPECT_TRUE(Logged(log, "FAILURE Returned from server: full"));
    // Its list never came: the log shows the response part.
    EXPECT_TRUE(Logged(log, "JSON Response: [OrvexEngine.Networking.Match.ListMatchResponse]-success:False-extendedInfo:full"));

    Answers<CreateMatchResponse> creates;
    client->CreateMatch("m", 2, false, "", creates.Callback());
    RunUntilAnswered(creates);
    ASSERT_NE(nullptr, creates.responses[0].Get());
    EXPECT_FALSE(creates.responses[0]->get_success());
    EXPECT_EQ("no room", creates.responses[0]->get_extendedInfo().View());

    // A null request is refused after its log line.
    EXPECT_THROW(client->DestroyMatch(Ref<DestroyMatchRequest>(), Answers<BasicResponse>().Callback()),
                 NullReferenceException);
    EXPECT_TRUE(Logged(log, "MatchMakingClient Destroy :" + server.GetURL("/json/reply/DestroyMatchRequest")));
}
} // namespace

TEST(MatchmakingAddresses, PathsReplaceTheBaseAddressPathAndTokensAreHidden)
{
    EXPECT_EQ("https://mm.example:8443/json/reply/X",
              ResolveMatchmakingPath("https://mm.example:8443/some/path?q=1#f", "/json/reply/X"));
    EXPECT_EQ("http://127.0.0.1:9/json/reply/X", ResolveMatchmakingPath("http://127.0.0.1:9", "/json/reply/X"));
    EXPECT_THROW(ResolveMatchmakingPath("mm.example/path", "/x"), FormatException);
    EXPECT_EQ(0u, GetMatchmakingBaseAddress().rfind("https://", 0));

    EXPECT_EQ(R"j({"accessTokenString" : "(hidden)", "b": 1})j",
              HideAccessTokens(R"j({"accessTokenString" : "a\"b", "b": 1})j"));
    EXPECT_EQ(R"j([{"accessTokenString":"(hidden)"},{"accessTokenString":"(hidden)"}])j",
              HideAccessTokens(R"j([{"accessTokenString":12},{"accessTokenString":"x"}])j"));
    EXPECT_EQ(R"j({"accessTokenString":"(hidden)")j", HideAccessTokens(R"j({"accessTokenString":"unterminated)j"));
    EXPECT_EQ("no token here", HideAccessTokens("no token here"));
}
} // namespace NetworkMatchApiTestsFile
