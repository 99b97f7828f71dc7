#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/Networking/Match/MatchRequests.h"
#include "ScriptAPI/Networking/Match/MatchResponses.h"
#include "ScriptAPI/Networking/Types/NetworkTypes.h"

namespace MatchMessagesTestsFile
{
using namespace OrvexEngine::Networking::Match;
using namespace OrvexEngine::Networking::Types;
using nlohmann::json;

namespace
{
// The exception's message, or "" when nothing was raised.
template <class E> std::string RaisedMessage(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const E& exception)
    {
        return std::string(exception.get_Message().View());
    }
    return std::string();
}

const char* const kCreateAnswer = R"({"success": true, "extendedInfo": "", "address": "10.0.0.2", "port": 7777,
    "networkId": 4660, "accessTokenString": "abc", "nodeId": 2, "usingRelay": false})";
} // namespace

TEST(MatchMessages, AFailureAnswerIsStoredThenRaisedByEveryResponse)
{
    const json failure = json::parse(R"({"success": false, "extendedInfo": "full"})");
    const std::vector<Ref<Response>> responses = {NewScriptObject<BasicResponse>(), NewScriptObject<CreateMatchResponse>(),
                                                  NewScriptObject<JoinMatchResponse>(), NewScriptObject<ListMatchResponse>()};
    for (const Ref<Response>& response : responses)
    {
        SCOPED_TRACE(ScriptTypeFullName(*response));
        response->success = true;
        EXPECT_EQ("FAILURE Returned from server: full", RaisedMessage<FormatException>([&] { response->Parse(failure); }));
        EXPECT_FALSE(response->get_success());
        EXPECT_EQ("full", response->get_extendedInfo().View());
    }
}

TEST(MatchMessages, ACreateAnswerFillsEveryFieldAndPrintsThem)
{
    const Ref<CreateMatchResponse> response = NewScriptObject<CreateMatchResponse>();
    response->Parse(json::parse(kCreateAnswer));
    EXPECT_EQ("10.0.0.2", response->get_address().View());
    EXPECT_EQ(7777, response->get_port());
    EXPECT_EQ(NetworkID(4660), response->get_networkId());
    EXPECT_EQ("abc", response->get_accessTokenString().View());
    EXPECT_EQ(NodeID(2), response->get_nodeId());
    EXPECT_FALSE(response->get_usingRelay());
    EXPECT_EQ("[[OrvexEngine.Networking.Match.CreateMatchResponse]-success:True-extendedInfo:]-address:10.0.0.2,"
              "port:7777,networkId:0x0000000000001234,nodeId:0x0002,usingRelay:False",
              response->ToString().View());

    // A missing key stops the reading there: what came before it stays.
    const Ref<JoinMatchResponse> partial = NewScriptObject<JoinMatchResponse>();
    json withoutPort = json::parse(kCreateAnswer);
    withoutPort.erase("port");
    withoutPort["address"] = "10.0.0.9";
    EXPECT_EQ("port not found in JSON dictionary", RaisedMessage<FormatException>([&] { partial->Parse(withoutPort); }));
    EXPECT_EQ("10.0.0.9", partial->get_address().View());
    EXPECT_EQ(NetworkID(0), partial->get_networkId());
}

TEST(MatchMessages, AnswersThatAreNotObjects)
{
    const json array = json::parse("[1,2]");
    // The response part only reads objects; the connection part requires one.
    NewScriptObject<BasicResponse>()->Parse(array);
    EXPECT_EQ("While parsing JSON response, found obj is not of type IDictionary<string,object>:[1,2]",
              RaisedMessage<FormatException>([&] { NewScriptObject<CreateMatchResponse>()->Parse(array); }));
    EXPECT_EQ("While parsing JSON response, found obj is not of type IDictionary<string,object>:\"x\"",
              RaisedMessage<FormatException>([&] { NewScriptObject<MatchDesc>()->Parse(json("x")); }));
    EXPECT_THROW(NewScriptObject<ListMatchResponse>()->Parse(json()), NullReferenceException);
}

TEST(MatchMessages, ValuesConvertAsTheClassLibraryConvertsThem)
{
    struct Case
    {
        const char* key;
        json value;
        const char* outcome; // the field's text, or the exception class raised
    };
    const Case cases[] = {
        {"port", "8080", "port 8080"},
        {"port", " +12 ", "port 12"},
        {"port", 80.5, "port 80"},
        {"port", 81.5, "port 82"},
        {"port", true, "port 1"},
        {"port", nullptr, "port 0"},
        {"port", "8x", "FormatException"},
        {"port", 1e10, "OverflowException"},
        {"port", "99999999999", "OverflowException"},
        {"port", json::array({1}), "InvalidCastException"},
        {"nodeId", 65535, "nodeId 65535"},
        {"nodeId", 65536, "OverflowException"},
        {"nodeId", -1, "OverflowException"},
        {"networkId", 18446744073709551615ull, "networkId 18446744073709551615"},
        {"networkId", -5, "OverflowException"},
        {"usingRelay", "TRUE", "usingRelay True"},
        {"usingRelay", " false ", "usingRelay False"},
        {"usingRelay", 2, "usingRelay True"},
        {"usingRelay", "yes", "FormatException"},
        {"usingRelay", json::object(), "InvalidCastException"},
        {"address", 5, "address null"},
    };
    for (const Case& c : cases)
    {
        json answer = json::parse(kCreateAnswer);
        answer[c.key] = c.value;
        SCOPED_TRACE(answer.dump());
        const Ref<CreateMatchResponse> response = NewScriptObject<CreateMatchResponse>();
        std::string outcome;
        try
        {
            response->Parse(answer);
            const std::string key = c.key;
            if (key == "port")
                outcome = "port " + std::to_string(response->port);
            else if (key == "nodeId")
                outcome = "nodeId " + std::to_string(uint16_t(response->nodeId));
            else if (key == "networkId")
                outcome = "networkId " + std::to_string(uint64_t(response->networkId));
            else if (key == "usingRelay")
                outcome = response->usingRelay ? "usingRelay True" : "usingRelay False";
            else
                outcome = response->address.IsNull() ? "address null" : "address " + std::string(response->address.View());
        }
        catch (const FormatException&)
        {
            outcome = "FormatException";
        }
        catch (const OverflowException&)
        {
            outcome = "OverflowException";
        }
        catch (const InvalidCastException&)
        {
            outcome = "InvalidCastException";
        }
        EXPECT_EQ(c.outcome, outcome);
    }
}

TEST(MatchMessages, ListsOfMatchesAndTheirConnections)
{
    const Ref<ListMatchResponse> empty = NewScriptObject<ListMatchResponse>();
    EXPECT_THROW(empty->ToString(), NullReferenceException);
    empty->Parse(json::parse(R"({"success": true, "extendedInfo": "ok", "matches": []})"));
    EXPECT_EQ(0, empty->matches.Count());
    EXPECT_EQ("[[OrvexEngine.Networking.Match.ListMatchResponse]-success:True-extendedInfo:ok]-matches.Count:0",
              empty->ToString().View());

    EXPECT_EQ("matches not found in JSON dictionary", RaisedMessage<FormatException>([] {
                  NewScriptObject<ListMatchResponse>()->Parse(json::parse(R"({"success": true, "extendedInfo": ""})"));
              }));
    EXPECT_EQ("matches not found in JSON dictionary", RaisedMessage<FormatException>([] {
                  NewScriptObject<ListMatchResponse>()->Parse(
                      json::parse(R"({"success": true, "extendedInfo": "", "matches": {}})"));
              }));
    EXPECT_THROW(NewScriptObject<ListMatchResponse>()->Parse(
                     json::parse(R"({"success": true, "extendedInfo": "", "matches": [3]})")),
                 InvalidCastException);

    const Ref<ListMatchResponse> list = NewScriptObject<ListMatchResponse>();
    list->Parse(json::parse(R"({"success": true, "extendedInfo": "", "matches": [
        {"networkId": 1, "name": "five a side", "maxSize": 10, "currentSize": 3, "isPrivate": true,
         "averageEloScore": 900, "directConnectInfos": [
            {"nodeId": 0, "publicAddress": "1.2.3.4:5", "privateAddress": "10.0.0.1:5"},
            {"nodeId": 7, "publicAddress": "6.7.8.9:1", "privateAddress": ""}]}]})"));
    ASSERT_EQ(1, list->matches.Count());
    const Ref<MatchDesc> match = list->matches.Get(0);
    // The elo score is not read.
    EXPECT_EQ("[OrvexEngine.Networking.Match.MatchDesc]-networkId:0x0000000000000001,name:five a side,"
              "averageEloScore:0,maxSize:10,currentSize:3,isPrivate:True,matchAttributes.Count:0,"
              "directConnectInfos.Count:2",
              match->ToString().View());
    EXPECT_EQ("[OrvexEngine.Networking.Match.MatchDirectConnectInfo]-nodeId:Invalid,publicAddress:1.2.3.4:5,"
              "privateAddress:10.0.0.1:5",
              match->directConnectInfos.Get(0)->ToString().View());
    EXPECT_EQ("[OrvexEngine.Networking.Match.MatchDirectConnectInfo]-nodeId:7,publicAddress:6.7.8.9:1,privateAddress:",
              match->directConnectInfos.Get(1)->ToString().View());
    match->directConnectInfos = nullptr;
    EXPECT_THROW(match->ToString(), NullReferenceException);
}

TEST(MatchMessages, RequestsPrintTheirPartsNested)
{
    EXPECT_EQ("[[OrvexEngine.Networking.Match.DestroyMatchRequest]-SourceID:0x0000000000000000,"
              "AppID:0x0000000000000000,domain:0]-networkId:0x0000000000000000",
              NewScriptObject<DestroyMatchRequest>()->ToString().View());
    EXPECT_EQ(1, NewScriptObject<DestroyMatchRequest>()->version);

    const Ref<CreateMatchRequest> create = NewScriptObject<CreateMatchRequest>();
    create->set_name("five");
    create->set_size(4);
    create->set_advertise(true);
    const std::string prefix = "[[OrvexEngine.Networking.Match.CreateMatchRequest]-SourceID:0x0000000000000000,"
                               "AppID:0x0000000000000000,domain:0]-name:five,size:4,advertise:True,HasPassword:";
    // Only the empty password counts as none.
    EXPECT_EQ(prefix + "YES,matchAttributes.Count:0", create->ToString().View());
    create->set_password("");
    EXPECT_EQ(prefix + "NO,matchAttributes.Count:0", create->ToString().View());
    create->set_password("secret");
    EXPECT_EQ(prefix + "YES,matchAttributes.Count:0", create->ToString().View());

    const Ref<JoinMatchRequest> join = NewScriptObject<JoinMatchRequest>();
    join->set_networkId(NetworkID::Invalid);
    join->set_password("");
    EXPECT_EQ("[[OrvexEngine.Networking.Match.JoinMatchRequest]-SourceID:0x0000000000000000,AppID:0x0000000000000000,"
              "domain:0]-networkId:0xFFFFFFFFFFFFFFFF,HasPassword:NO",
              join->ToString().View());

    const Ref<DropConnectionRequest> drop = NewScriptObject<DropConnectionRequest>();
    drop->set_networkId(NetworkID(0xAB));
    drop->set_nodeId(NodeID(0x1F));
    EXPECT_EQ("[[OrvexEngine.Networking.Match.DropConnectionRequest]-SourceID:0x0000000000000000,"
              "AppID:0x0000000000000000,domain:0]-networkId:0x00000000000000AB,nodeId:0x001F",
              drop->ToString().View());

    const Ref<ListMatchRequest> list = NewScriptObject<ListMatchRequest>();
    list->set_pageSize(20);
    list->set_pageNum(2);
    list->set_nameFilter("five");
    EXPECT_EQ("[[OrvexEngine.Networking.Match.ListMatchRequest]-SourceID:0x0000000000000000,AppID:0x0000000000000000,"
              "domain:0]-pageSize:20,pageNum:2,nameFilter:five,matchAttributeFilterLessThan.Count:0, "
              "matchAttributeFilterGreaterThan.Count:0",
              list->ToString().View());
}

TEST(MatchMessages, IdentifiersAndTokens)
{
    EXPECT_EQ(std::string(86, 'A') + "==", NewScriptObject<NetworkAccessToken>()->GetByteString().View());
    EXPECT_EQ("Invalid", EnumText(AppID::Invalid));
    EXPECT_EQ("42", EnumText(SourceID(42)));
    EXPECT_EQ("Invalid", EnumText(NodeID(0)));
    EXPECT_EQ("65535", EnumText(NodeID(65535)));
    EXPECT_EQ("FFFFFFFFFFFFFFFF", HexText(NetworkID::Invalid));
}
} // namespace MatchMessagesTestsFile
