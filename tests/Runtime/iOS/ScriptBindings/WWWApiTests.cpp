#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../MainQueueTestSupport.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "ScriptAPI/ByteArrays.h"
#include "ScriptAPI/OrvexException.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWForm.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;
typedef LoopbackHttpServer::Response ServerResponse;

namespace
{
const char kDisposed[] = "WWW class has already been disposed.";

ServerResponse Answer(const std::string& body, const std::string& contentType = "")
{
    ServerResponse response;
    response.body = body;
    if (!contentType.empty())
        response.headers.push_back({"Content-Type", contentType});
    return response;
}

typedef void InitWWWFunction(api::WWW*, const ScriptString&, const ScriptArray<uint8_t>&, const ScriptArray<ScriptString>&);

class WWWApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        RegisterIPhoneWWW();
    }
    void TearDown() override
    {
        for (Ref<api::WWW>& request : requests)
            if (request.Get() != nullptr)
                request->Dispose();
        requests.clear();
        GetHttpMainQueue().RunPending();
    }

    Ref<api::WWW> Keep(Ref<api::WWW> request)
    {
        requests.push_back(request);
        return request;
    }
    Ref<api::WWW> Fetch(Ref<api::WWW> request)
    {
        Keep(request);
        EXPECT_TRUE(RunMainQueueUntil([&request] { return request->get_isDone(); }));
        return request;
    }
    // The private start with a header list of the script's making.
    Ref<api::WWW> StartWithHeaders(const std::string& url, const std::vector<std::string>& headers)
    {
        ScriptArray<ScriptString> list = ScriptArray<ScriptString>::New(static_cast<int32_t>(headers.size()));
        for (size_t i = 0; i < headers.size(); ++i)
            list.Set(static_cast<int32_t>(i), ScriptString(std::string_view(headers[i])));
        Ref<api::WWW> request = Keep(NewScriptObject<api::WWW>());
        auto* init = reinterpret_cast<InitWWWFunction*>(ResolveInternalCall("OrvexEngine.WWW::InitWWW"));
        init(request.Get(), ScriptString(std::string_view(url)), nullptr, list);
        return request;
    }

    LoopbackHttpServer server;
    std::vector<Ref<api::WWW>> requests;
};
} // namespace

TEST_F(WWWApiTest, GetPolledToTheEndWithBodyTextAndHeaders)
{
    server.Route("/page", Answer("h\xE9llo", "text/plain; charset=iso-8859-1"));
    Ref<api::WWW> request = Keep(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/page?q=1")))));
    // Nothing has been reported before the main queue runs.
    EXPECT_FALSE(request->get_isDone());
    EXPECT_TRUE(request->get_error().IsNull());
    ScriptArray<uint8_t> early = request->get_bytes();
    ASSERT_FALSE(early.IsNull());
    EXPECT_EQ(0, early.Length());
    EXPECT_EQ("WWW is not ready downloading yet", RaisedMessage<api::OrvexException>([&] { request->get_text(); }));
    EXPECT_EQ("WWW is not finished downloading yet",
              RaisedMessage<api::OrvexException>([&] { request->get_responseHeaders(); }));

    ASSERT_TRUE(RunMainQueueUntil([&] { return request->get_isDone(); }));
    EXPECT_TRUE(request->get_error().IsNull());
    EXPECT_EQ("h\xE9llo", api::ByteArrayView(request->get_bytes()));
    EXPECT_EQ("h\xC3\xA9llo", request->get_text().View());
    const api::StringDictionary headers = request->get_responseHeaders();
    EXPECT_EQ("HTTP/1.1 200 OK", headers.get_Item("STATUS").View());
    EXPECT_EQ("text/plain; charset=iso-8859-1", headers.get_Item("CONTENT-TYPE").View());
    EXPECT_EQ("5", headers.get_Item("CONTENT-LENGTH").View());

    const std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/page");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("GET", seen[0].method);
    EXPECT_EQ("/page?q=1", seen[0].target);
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Orvex-Version"));
    EXPECT_EQ("5.1.0p1", *seen[0].FindHeader("X-Orvex-Version"));
}

TEST_F(WWWApiTest, FormsArePostedWithTheirExactBodyAndContentType)
{
    server.Route("/form", Answer("ok"));
    Ref<api::WWWForm> urlEncoded = NewScriptObject<api::WWWForm>();
    urlEncoded->AddField("a", "1 2");
    urlEncoded->AddField("b", "x/y");
    Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/form"))), urlEncoded));

    Ref<api::WWWForm> multipart = NewScriptObject<api::WWWForm>();
    multipart->AddField("name", "\xC3\xA9");
    multipart->AddFile("file", api::MakeByteArray(std::string("\x00\xFF", 2)), "f.bin", "application/x-test");
    Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/form"))), multipart));

    const std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/form");
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ("POST", seen[0].method);
    EXPECT_EQ("a=1+2&b=x%2fy", seen[0].body);
    ASSERT_NE(nullptr, seen[0].FindHeader("Content-Type"));
    EXPECT_EQ("application/x-www-form-urlencoded", *seen[0].FindHeader("Content-Type"));
    EXPECT_EQ("5.1.0p1", *seen[0].FindHeader("X-Orvex-Version"));

    const std::string boundary(api::ByteArrayView(multipart->boundary));
    EXPECT_EQ("POST", seen[1].method);
    ASSERT_NE(nullptr, seen[1].FindHeader("Content-Type"));
    EXPECT_EQ("multipart/form-data; boundary=\"" + boundary + "\"", *seen[1].FindHeader("Content-Type"));
    const std::string part = "\r\n--" + boundary + "\r\n";
    EXPECT_EQ(part + "Content-Type: text/plain; charset=\"utf-8\"\r\nContent-disposition: form-data; name=\"name\"\r\n\r\n" +
                  "\xC3\xA9" + part +
                  "Content-Type: application/x-test\r\nContent-disposition: form-data; name=\"file\"; "
                  "filename=\"f.bin\"\r\n\r\n" +
                  std::string("\x00\xFF", 2) + "\r\n--" + boundary + "--\r\n",
              seen[1].body);

    EXPECT_EQ("Object reference not set to an instance of an object", RaisedMessage<NullReferenceException>([&] {
                  NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/form"))), Ref<api::WWWForm>());
              }));
}

TEST_F(WWWApiTest, TextIsDecodedByTheResponseCharset)
{
    const struct
    {
        const char* contentType;
        std::string body;
        const char* text;
        const char* logged;
    } cases[] = {
        {"text/plain; charset='utf-16'", std::string("h\0\xE9\0", 4), "h\xC3\xA9", nullptr},
        {"text/plain; Charset = \" UTF-16BE \"", std::string("\0h\0\xE9", 4), "h\xC3\xA9", nullptr},
        {"text/plain; charset=utf-16be; format=flowed", std::string("\0h\0\xE9", 4), "h\xC3\xA9", nullptr},
        // The cut at ";" comes after the trimming, so a blank before it stays in the name.
        {"text/plain; charset=utf-16be ; format=flowed", "h\xC3\xA9", "h\xC3\xA9", "Unsupported encoding: 'utf-16be '"},
        {"text/plain", "h\xC3\xA9", "h\xC3\xA9", nullptr},
        {"", "h\xC3\xA9", "h\xC3\xA9", nullptr},
        {"text/plain; charset=x-unknown-set", "h\xC3\xA9", "h\xC3\xA9", "Unsupported encoding: 'x-unknown-set'"},
        {"text/plain; charset=", "h\xC3\xA9", "h\xC3\xA9", "Unsupported encoding: ''"},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.contentType);
        const std::string path = "/charset" + std::to_string(index++);
        server.Route(path, Answer(c.body, c.contentType));
        Ref<api::WWW> request = Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL(path)))));
        LogCapture log;
        EXPECT_EQ(c.text, request->get_text().View());
        size_t unsupported = 0;
        for (const std::string& message : log.messages)
            unsupported += message.find("Unsupported encoding") != std::string::npos ? 1 : 0;
        EXPECT_EQ(c.logged != nullptr ? 1u : 0u, unsupported);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(WWWApiTest, FailuresAreReportedThroughError)
{
    ServerResponse missing = Answer("no such page");
    missing.status = 404;
    server.Route("/missing", missing);
    Ref<api::WWW> request = Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/missing")))));
    EXPECT_EQ("404: Not Found", request->get_error().View());
    EXPECT_EQ(0, request->get_bytes().Length());
    EXPECT_EQ("HTTP/1.1 404 Not Found", request->get_responseHeaders().get_Item("STATUS").View());

    LoopbackHttpServer closed;
    ASSERT_TRUE(closed.Start());
    const std::string url = closed.GetURL("/gone");
    closed.Stop();
    Ref<api::WWW> failed = Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(url))));
    EXPECT_FALSE(failed->get_error().IsNullOrEmpty());
    EXPECT_EQ("", failed->get_text().View());
}

TEST_F(WWWApiTest, EveryPollAfterDisposeRaises)
{
    server.Route("/d", Answer("x"));
    Ref<api::WWW> request = Fetch(NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL("/d")))));
    request->Dispose();
    request->Dispose();
    EXPECT_EQ(nullptr, request->m_Ptr);
    EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { request->get_isDone(); }));
    EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { request->get_error(); }));
    EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { request->get_bytes(); }));
    EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { request->get_text(); }));
    EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { request->get_responseHeaders(); }));
}

TEST_F(WWWApiTest, ScriptHeadersArePairedAndTheVersionIsForced)
{
    server.Route("/h", Answer("x"));
    Ref<api::WWW> request = StartWithHeaders(
        server.GetURL("/h"), {"X-Orvex-Version", "0.0", "X-Twice", "first", "X-Twice", "second", "X-Tab", "a\tb", "X-Odd"});
    ASSERT_TRUE(RunMainQueueUntil([&] { return request->get_isDone(); }));
    const std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/h");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("5.1.0p1", *seen[0].FindHeader("X-Orvex-Version"));
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Twice"));
    EXPECT_EQ("second", *seen[0].FindHeader("X-Twice"));
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Tab"));
    EXPECT_EQ("a\tb", *seen[0].FindHeader("X-Tab"));
    EXPECT_EQ(nullptr, seen[0].FindHeader("X-Odd"));
    int twice = 0;
    for (const auto& header : seen[0].headers)
        twice += header.first == "X-Twice" ? 1 : 0;
    EXPECT_EQ(1, twice);
}

TEST_F(WWWApiTest, HeadersThatCouldInjectMoreAreRefusedAndNothingIsSent)
{
    server.Route("/i", Answer("x"));
    const struct
    {
        std::vector<std::string> headers;
        const char* message;
    } cases[] = {
        {{"X-A", "v\r\nX-Injected: 1"},
         "The value of request header \"X-A\" holds a line break or another control character; the request is not sent"},
        {{"X-A", "v\nX-Injected: 1"},
         "The value of request header \"X-A\" holds a line break or another control character; the request is not sent"},
        {{"X-A", std::string("v\0w", 3)},
         "The value of request header \"X-A\" holds a line break or another control character; the request is not sent"},
        {{"X-A\r\nX-Injected", "1"},
         "The request header name \"X-A\\x0D\\x0AX-Injected\" is not a valid HTTP token; the request is not sent"},
        {{"X-A: 1\r\nX-B", "2"},
         "The request header name \"X-A: 1\\x0D\\x0AX-B\" is not a valid HTTP token; the request is not sent"},
        {{"", "1"}, "The request header name \"\" is not a valid HTTP token; the request is not sent"},
        {{"X-Fine", "1", "Bad Name", "2"},
         "The request header name \"Bad Name\" is not a valid HTTP token; the request is not sent"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        std::string message =
            RaisedMessage<ArgumentException>([&] { StartWithHeaders(server.GetURL("/i"), c.headers); });
        EXPECT_EQ(c.message, message);
        EXPECT_EQ(nullptr, requests.back()->m_Ptr);
        EXPECT_EQ(kDisposed, RaisedMessage<NullReferenceException>([&] { requests.back()->get_isDone(); }));
    }
    RunMainQueueUntil([] { return false; }, 0.1);
    EXPECT_EQ(0u, server.GetRequestsTo("/i").size());
}
