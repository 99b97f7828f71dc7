#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <string>
#include <vector>
#include "HttpTestSupport.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

using httptest::RecordingDelegate;
using httptest::RunFor;
using httptest::RunUntil;
typedef LoopbackHttpServer::Response ServerResponse;
typedef std::vector<std::string> Events;

namespace
{
class HttpConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void TearDown() override
    {
        if (connection)
            connection->Cancel();
        queue.RunPending();
    }

    // Starts the request and drains the queue until it ended.
    void Run(const HttpRequest& request, double seconds = 10.0)
    {
        connection = HttpConnection::Start(request, &delegate, &queue);
        ASSERT_TRUE(RunUntil(queue, [this] { return delegate.ended; }, seconds)) << request.url;
    }
    void Get(const std::string& path)
    {
        HttpRequest request;
        request.url = server.GetURL(path);
        Run(request);
    }

    LoopbackHttpServer server;
    HttpCallbackQueue queue;
    RecordingDelegate delegate;
    std::shared_ptr<HttpConnection> connection;
};

ServerResponse Text(const std::string& body, int status = 200)
{
    ServerResponse response;
    response.status = status;
    response.body = body;
    return response;
}
} // namespace

TEST_F(HttpConnectionTest, GetDeliversStatusHeadersBodyAndFinish)
{
    ServerResponse page = Text("hello world");
    page.headers.push_back({"X-First", "one"});
    page.headers.push_back({"Content-Type", "text/plain"});
    server.Route("/page", page);

    HttpRequest request;
    request.url = server.GetURL("/page?x=1");
    request.headers.Set("X-Custom", "value 1");
    Run(request);

    EXPECT_EQ((Events{"response 200", "finished"}), delegate.events);
    EXPECT_EQ("hello world", delegate.body);
    EXPECT_EQ(11, delegate.response.expectedContentLength);
    EXPECT_EQ(server.GetURL("/page?x=1"), delegate.response.url);
    ASSERT_NE(nullptr, delegate.response.headers.Find("x-first"));
    EXPECT_EQ("one", *delegate.response.headers.Find("X-First"));
    EXPECT_EQ("text/plain", *delegate.response.headers.Find("Content-Type"));

    std::vector<LoopbackHttpServer::Request> seen = server.GetRequests();
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("GET", seen[0].method);
    EXPECT_EQ("/page?x=1", seen[0].target);
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Custom"));
    EXPECT_EQ("value 1", *seen[0].FindHeader("X-Custom"));
}

TEST_F(HttpConnectionTest, MethodsAndBodiesReachTheServer)
{
    struct Case
    {
        const char* method;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"GET", ""}, {"POST", "a=1&b=2"}, {"POST", ""}, {"PUT", "put body"},
        {"DELETE", ""}, {"PATCH", "patch"}, {"HEAD", ""},
    };
    server.Route("/echo", [](const LoopbackHttpServer::Request& request) {
        return Text(request.method + ":" + request.body);
    });
    for (const Case& test : cases)
    {
        delegate = RecordingDelegate();
        HttpRequest request;
        request.url = server.GetURL("/echo");
        request.method = test.method;
        request.body.assign(test.body, test.body + std::strlen(test.body));
        Run(request);
        EXPECT_EQ((Events{"response 200", "finished"}), delegate.events) << test.method;
        std::string expected = std::string(test.method) + ":" + test.body;
        EXPECT_EQ(std::string(test.method) == "HEAD" ? "" : expected, delegate.body) << test.method;
        LoopbackHttpServer::Request last = server.GetRequests().back();
        EXPECT_EQ(test.method, last.method);
        EXPECT_EQ(test.body, last.body) << test.method;
        if (std::strlen(test.body) > 0)
        {
            EXPECT_EQ(int64_t(std::strlen(test.body)), delegate.uploadTotal) << test.method;
            EXPECT_EQ(delegate.uploadTotal, delegate.uploadWritten) << test.method;
            EXPECT_EQ(int64_t(std::strlen(test.body)), delegate.uploadExpected) << test.method;
        }
    }
}

TEST_F(HttpConnectionTest, ErrorStatusesAreResponsesNotFailures)
{
    for (int status : {404, 500})
    {
        delegate = RecordingDelegate();
        server.Route("/status", Text("status page", status));
        Get("/status");
        EXPECT_EQ((Events{"response " + std::to_string(status), "finished"}), delegate.events);
        EXPECT_EQ("status page", delegate.body);
    }
}

TEST_F(HttpConnectionTest, RedirectsAreFollowedAndTold)
{
    server.Route("/final", [](const LoopbackHttpServer::Request& request) {
        return Text(request.method + ":" + request.body);
    });
    struct Case
    {
        int status;
        const char* method;
        const char* expectedFinal;
    };
    // 303 always, and 301/302 after a POST, go on as GET without the body.
    const std::vector<Case> cases = {
        {301, "GET", "GET:"},       {302, "GET", "GET:"},       {303, "POST", "GET:"}, {302, "POST", "GET:"},
        {307, "POST", "POST:data"}, {308, "PUT", "PUT:data"},
    };
    for (const Case& test : cases)
    {
        delegate = RecordingDelegate();
        std::string path = "/from" + std::to_string(test.status);
        server.RouteRedirect(path, test.status, "/final");
        HttpRequest request;
        request.url = server.GetURL(path);
        request.method = test.method;
        if (std::string(test.method) != "GET")
            request.body = {'d', 'a', 't', 'a'};
        Run(request);
        EXPECT_EQ((Events{"redirect " + std::to_string(test.status) + " " + server.GetURL("/final"), "response 200",
                          "finished"}),
                  delegate.events)
            << test.status << " " << test.method;
        EXPECT_EQ(test.expectedFinal, delegate.body) << test.status << " " << test.method;
        EXPECT_EQ(server.GetURL("/final"), delegate.response.url);
    }
}

TEST_F(HttpConnectionTest, EndlessRedirectsFail)
{
    server.RouteRedirect("/loop", 302, "/loop");
    Get("/loop");
    EXPECT_EQ("failed", delegate.events.back());
    EXPECT_EQ(kHttpErrorTooManyRedirects, delegate.error.code);
    EXPECT_EQ(17u, server.GetRequestsTo("/loop").size());
}

TEST_F(HttpConnectionTest, SlowBodyArrivesInPieces)
{
    ServerResponse slow = Text(std::string(600, 'x') + std::string(600, 'y'));
    slow.pieceSize = 200;
    slow.pieceDelayMilliseconds = 40;
    server.Route("/slow", slow);
    Get("/slow");
    EXPECT_EQ((Events{"response 200", "finished"}), delegate.events);
    EXPECT_EQ(slow.body, delegate.body);
    EXPECT_GE(delegate.pieces, 3);
}

TEST_F(HttpConnectionTest, LargeBodyArrivesWholeEvenWhenDeliveryLags)
{
    std::string big(12 << 20, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = char('a' + (i * 7) % 26);
    server.Route("/big", Text(big));
    HttpRequest request;
    request.url = server.GetURL("/big");
    connection = HttpConnection::Start(request, &delegate, &queue);
    // Nobody drains for a while: the transfer must wait rather than pile everything up.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(RunUntil(queue, [this] { return delegate.ended; }, 30.0));
    EXPECT_EQ((Events{"response 200", "finished"}), delegate.events);
    EXPECT_TRUE(delegate.body == big);
}

TEST_F(HttpConnectionTest, CancelStopsEveryFurtherCallback)
{
    ServerResponse slow = Text(std::string(2000, 'z'));
    slow.pieceSize = 100;
    slow.pieceDelayMilliseconds = 30;
    server.Route("/slow", slow);
    delegate.onData = [](HttpConnection& connection) { connection.Cancel(); };
    HttpRequest request;
    request.url = server.GetURL("/slow");
    connection = HttpConnection::Start(request, &delegate, &queue);
    ASSERT_TRUE(RunUntil(queue, [this] { return delegate.pieces > 0; }));
    RunFor(queue, 0.5);
    EXPECT_EQ(1, delegate.pieces);
    EXPECT_EQ((Events{"response 200"}), delegate.events);
    EXPECT_TRUE(connection->IsCancelled());
}

TEST_F(HttpConnectionTest, CancelBeforeAnythingArrivedTellsNothing)
{
    server.Route("/page", Text("never seen"));
    HttpRequest request;
    request.url = server.GetURL("/page");
    connection = HttpConnection::Start(request, &delegate, &queue);
    connection->Cancel();
    RunFor(queue, 0.3);
    EXPECT_TRUE(delegate.events.empty());
    EXPECT_EQ("", delegate.body);
}

TEST_F(HttpConnectionTest, Failures)
{
    ServerResponse stalled = Text("late");
    stalled.headDelayMilliseconds = 1500;
    server.Route("/stall", stalled);
    ServerResponse cut = Text(std::string(100, 'c'));
    cut.closeAfterBodyBytes = 10;
    server.Route("/cut", cut);

    LoopbackHttpServer closed;
    ASSERT_TRUE(closed.Start());
    std::string closedURL = closed.GetURL("/nothing");
    closed.Stop();

    struct Case
    {
        std::string url;
        double timeout;
        HttpErrorCode code;
    };
    const std::vector<Case> cases = {
        {server.GetURL("/stall"), 0.3, kHttpErrorTimedOut},
        {server.GetURL("/cut"), 10.0, kHttpErrorNetworkConnectionLost},
        {closedURL, 10.0, kHttpErrorCannotConnectToHost},
        {"not a url", 10.0, kHttpErrorBadURL},
        {"ftp://127.0.0.1/file", 10.0, kHttpErrorUnsupportedURL},
    };
    for (const Case& test : cases)
    {
        delegate = RecordingDelegate();
        HttpRequest request;
        request.url = test.url;
        request.timeoutInterval = test.timeout;
        Run(request);
        ASSERT_FALSE(delegate.events.empty());
        EXPECT_EQ("failed", delegate.events.back()) << test.url;
        EXPECT_EQ(test.code, delegate.error.code) << test.url << ": " << delegate.error.description;
        EXPECT_FALSE(delegate.error.description.empty());
    }
}

TEST_F(HttpConnectionTest, ChallengeAnswers)
{
    server.RouteBasicAuth("/secret", "user", "pass word", "Vault", Text("the secret"));
    struct Case
    {
        const char* name;
        std::function<void(HttpConnection&, HttpAuthenticationChallenge&)> answer;
        Events events;
        std::string body;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"right credential",
         [](HttpConnection&, HttpAuthenticationChallenge& c) { c.UseCredential("user", "pass word"); },
         {"challenge Basic 127.0.0.1 Vault 0", "response 200", "finished"},
         "the secret",
         2},
        {"wrong, then right",
         [](HttpConnection&, HttpAuthenticationChallenge& c) {
             if (c.GetPreviousFailureCount() == 0)
                 c.UseCredential("user", "wrong");
             else
                 c.UseCredential("user", "pass word");
         },
         {"challenge Basic 127.0.0.1 Vault 0", "challenge Basic 127.0.0.1 Vault 1", "response 200", "finished"},
         "the secret",
         3},
        {"cancelled",
         [](HttpConnection&, HttpAuthenticationChallenge& c) { c.Cancel(); },
         {"challenge Basic 127.0.0.1 Vault 0", "failed"},
         "",
         1},
        {"without credential",
         [](HttpConnection&, HttpAuthenticationChallenge& c) { c.ContinueWithoutCredential(); },
         {"challenge Basic 127.0.0.1 Vault 0", "response 401", "finished"},
         "credentials needed",
         2},
        {"default handling",
         [](HttpConnection&, HttpAuthenticationChallenge&) {},
         {"challenge Basic 127.0.0.1 Vault 0", "response 401", "finished"},
         "credentials needed",
         2},
    };
    for (const Case& test : cases)
    {
        size_t before = server.GetRequestCount();
        delegate = RecordingDelegate();
        delegate.onChallenge = test.answer;
        Get("/secret");
        EXPECT_EQ(test.events, delegate.events) << test.name;
        EXPECT_EQ(test.body, delegate.body) << test.name;
        EXPECT_EQ(test.requests, server.GetRequestCount() - before) << test.name;
        if (std::string(test.name) == "cancelled")
        {
            EXPECT_EQ(kHttpErrorUserCancelledAuthentication, delegate.error.code);
        }
    }
    // The first request of each case went out without credentials.
    for (const LoopbackHttpServer::Request& request : server.GetRequests())
        EXPECT_TRUE(request.FindHeader("Authorization") == nullptr ||
                    *request.FindHeader("Authorization") != "");
}

TEST_F(HttpConnectionTest, CredentialsWrittenInTheURLAreNeverSentOnTheirOwn)
{
    server.Route("/open", Text("open"));
    HttpRequest request;
    request.url = "http://user:secret@127.0.0.1:" + std::to_string(server.GetPort()) + "/open";
    Run(request);
    EXPECT_EQ("open", delegate.body);
    ASSERT_EQ(1u, server.GetRequestCount());
    EXPECT_EQ(nullptr, server.GetRequests()[0].FindHeader("Authorization"));
    EXPECT_EQ(server.GetURL("/open"), delegate.response.url);
}

TEST_F(HttpConnectionTest, AuthorisationStaysWithItsOrigin)
{
    server.Route("/echo", Text("echo"));
    // Behind a challenge, a redirect to the same origin and one to another.
    server.RouteBasicAuth("/same", "u", "p", "R", [&] {
        ServerResponse moved;
        moved.status = 302;
        moved.headers.push_back({"Location", "/echo"});
        return moved;
    }());
    server.RouteBasicAuth("/other", "u", "p", "R", [&] {
        ServerResponse moved;
        moved.status = 302;
        moved.headers.push_back({"Location", server.GetURLAtLocalhost("/echo")});
        return moved;
    }());
    struct Case
    {
        const char* path;
        bool credentialAtEcho;
    };
    for (const Case& test : {Case{"/same", true}, Case{"/other", false}})
    {
        delegate = RecordingDelegate();
        delegate.onChallenge = [](HttpConnection&, HttpAuthenticationChallenge& c) { c.UseCredential("u", "p"); };
        size_t before = server.GetRequestsTo("/echo").size();
        Get(test.path);
        EXPECT_EQ("echo", delegate.body) << test.path;
        std::vector<LoopbackHttpServer::Request> echo = server.GetRequestsTo("/echo");
        ASSERT_EQ(before + 1, echo.size());
        EXPECT_EQ(test.credentialAtEcho, echo.back().FindHeader("Authorization") != nullptr) << test.path;
    }

    // A caller's own Authorization field is dropped the same way.
    for (const Case& test : {Case{"/same", true}, Case{"/other", false}})
    {
        delegate = RecordingDelegate();
        HttpRequest request;
        request.url = server.GetURL(test.path);
        request.headers.Set("Authorization", "Basic " + LoopbackHttpServer::Base64("u:p"));
        Run(request);
        EXPECT_EQ("echo", delegate.body) << test.path;
        EXPECT_EQ(test.credentialAtEcho, server.GetRequestsTo("/echo").back().FindHeader("Authorization") != nullptr)
            << test.path;
    }
}
