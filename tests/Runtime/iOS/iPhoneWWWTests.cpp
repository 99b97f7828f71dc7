#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include "MainQueueTestSupport.h"
#include "Platform/Http/HttpCallbackQueue.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

typedef LoopbackHttpServer::Response ServerResponse;

namespace
{
void RunMainQueueFor(double seconds)
{
    RunMainQueueUntil([] { return false; }, seconds);
}

ServerResponse Text(const std::string& body, int status = 200)
{
    ServerResponse response;
    response.status = status;
    response.body = body;
    return response;
}

std::string Bytes(WWW& www)
{
    const uint8_t* data = www.GetData();
    return data != nullptr ? std::string(reinterpret_cast<const char*>(data), www.GetSize()) : std::string();
}

class iPhoneWWWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start());
        RegisterIPhoneWWW();
    }
    void TearDown() override
    {
        for (WWW* www : downloads)
            www->Release();
        GetHttpMainQueue().RunPending();
    }

    WWW* Start(const std::string& url, const WWWHeaders& headers = WWWHeaders(), const std::string& post = "",
               int postLength = -1)
    {
        WWW* www = WWW::Create(url.c_str(), post.empty() ? nullptr : post.data(), postLength, headers);
        EXPECT_NE(nullptr, www);
        downloads.push_back(www);
        return www;
    }
    WWW* Fetch(const std::string& url, const WWWHeaders& headers = WWWHeaders(), const std::string& post = "",
               int postLength = -1)
    {
        WWW* www = Start(url, headers, post, postLength);
        EXPECT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); })) << url;
        return www;
    }

    LoopbackHttpServer server;
    std::vector<WWW*> downloads;
};
} // namespace

TEST_F(iPhoneWWWTest, GetDownloadsBodyAndHeaders)
{
    ServerResponse page = Text("payload bytes");
    page.headers.push_back({"X-Test", "yes"});
    server.Route("/page", page);
    WWW* www = Fetch(server.GetURL("/page?q=1"), {{"X-Caller", "mine"}, {"X-Orvex-Version", "0.0"}});

    EXPECT_EQ(nullptr, www->GetError());
    EXPECT_EQ("payload bytes", Bytes(*www));
    EXPECT_EQ(13u, www->GetSize());
    EXPECT_EQ(13u, www->GetPartialSize());
    EXPECT_EQ(www->GetData(), www->GetPartialData());
    EXPECT_EQ(1.0f, www->GetProgress());
    EXPECT_EQ(1.0f, www->GetUploadProgress());
    EXPECT_EQ(0.0, www->GetETA());
    EXPECT_TRUE(www->IsDownloadDone());
    EXPECT_EQ(1, www->GetKind());
    EXPECT_EQ(server.GetURL("/page?q=1"), www->GetUrl());
    EXPECT_EQ(13u, static_cast<iPhoneWWW*>(www)->GetExpectedLength());

    std::string headers = www->GetResponseHeaders();
    EXPECT_EQ(0u, headers.find("Status: HTTP/1.1 200 OK\n")) << headers;
    EXPECT_NE(std::string::npos, headers.find("\nX-Test: yes\n")) << headers;
    EXPECT_NE(std::string::npos, headers.find("\nContent-Length: 13\n")) << headers;

    std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/page");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ("GET", seen[0].method);
    EXPECT_EQ("/page?q=1", seen[0].target);
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Orvex-Version"));
    EXPECT_EQ("5.1.0p1", *seen[0].FindHeader("X-Orvex-Version"));
    ASSERT_NE(nullptr, seen[0].FindHeader("X-Caller"));
    EXPECT_EQ("mine", *seen[0].FindHeader("X-Caller"));
}

TEST_F(iPhoneWWWTest, VersionHeaderOnlyWhenTheURLBeginsWithLowerCaseHttp)
{
    server.Route("/v", Text("v"));
    std::string upper = "HTTP://127.0.0.1:" + std::to_string(server.GetPort()) + "/v";
    WWW* www = Fetch(upper);
    EXPECT_EQ(nullptr, www->GetError());
    std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/v");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(nullptr, seen[0].FindHeader("X-Orvex-Version"));
}

TEST_F(iPhoneWWWTest, PostSendsBodyWithItsLength)
{
    server.Route("/post", [](const LoopbackHttpServer::Request& request) {
        return Text("got " + request.method + " " + request.body);
    });
    struct Case
    {
        std::string body;
        int length;
        const char* method;
        const char* answer;
    };
    const std::vector<Case> cases = {
        {"name=value&x=1", 14, "POST", "got POST name=value&x=1"},
        {"abcdef", 3, "POST", "got POST abc"},
        // Nothing to post goes out as a GET.
        {"", -1, "GET", "got GET "},
        {"ignored", 0, "GET", "got GET "},
    };
    for (const Case& test : cases)
    {
        WWW* www = Fetch(server.GetURL("/post"), WWWHeaders(), test.body, test.length);
        EXPECT_EQ(nullptr, www->GetError());
        EXPECT_EQ(test.answer, Bytes(*www));
        LoopbackHttpServer::Request seen = server.GetRequestsTo("/post").back();
        EXPECT_EQ(test.method, seen.method);
        if (std::string(test.method) == "POST")
        {
            ASSERT_NE(nullptr, seen.FindHeader("Content-Length"));
            EXPECT_EQ(std::to_string(test.length), *seen.FindHeader("Content-Length"));
            int lengthFields = 0;
            for (const auto& header : seen.headers)
                lengthFields += header.first == "Content-Length" ? 1 : 0;
            EXPECT_EQ(1, lengthFields);
            EXPECT_EQ("5.1.0p1", *seen.FindHeader("X-Orvex-Version"));
        }
    }
}

TEST_F(iPhoneWWWTest, BadStatusEndsWithStatusTextAndNoBytes)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {404, "404: Not Found"},
        {500, "500: Internal Server Error"},
        {403, "403: Forbidden"},
    };
    for (const auto& test : cases)
    {
        server.Route("/bad", Text("error page body", test.first));
        WWW* www = Fetch(server.GetURL("/bad"));
        ASSERT_NE(nullptr, www->GetError());
        EXPECT_EQ(test.second, www->GetError());
        EXPECT_EQ(nullptr, www->GetData());
        EXPECT_EQ(0u, www->GetSize());
        EXPECT_EQ(1.0f, www->GetProgress());
        EXPECT_EQ(0u, www->GetResponseHeaders().find("Status: HTTP/1.1 " + std::to_string(test.first)));
        // Nothing more arrives later.
        RunMainQueueFor(0.1);
        EXPECT_EQ(0u, www->GetSize());
    }
}

TEST_F(iPhoneWWWTest, TransportFailureEndsWithItsDescription)
{
    LoopbackHttpServer closed;
    ASSERT_TRUE(closed.Start());
    std::string url = closed.GetURL("/gone");
    closed.Stop();
    WWW* www = Fetch(url);
    ASSERT_NE(nullptr, www->GetError());
    EXPECT_EQ(0u, std::string(www->GetError()).find("Could not connect to the server.")) << www->GetError();
    EXPECT_EQ(1.0f, www->GetProgress());
}

TEST_F(iPhoneWWWTest, RedirectIsFollowedAndTheURLStaysTheRequestedOne)
{
    server.Route("/target", Text("arrived"));
    server.RouteRedirect("/start", 302, "/target");
    WWW* www = Fetch(server.GetURL("/start"));
    EXPECT_EQ(nullptr, www->GetError());
    EXPECT_EQ("arrived", Bytes(*www));
    EXPECT_EQ(server.GetURL("/start"), www->GetUrl());
    EXPECT_EQ(1u, server.GetRequestsTo("/target").size());
    EXPECT_EQ("5.1.0p1", *server.GetRequestsTo("/target")[0].FindHeader("X-Orvex-Version"));
}

TEST_F(iPhoneWWWTest, SlowBodyReportsRisingProgress)
{
    ServerResponse slow = Text(std::string(1000, 's'));
    slow.pieceSize = 100;
    slow.pieceDelayMilliseconds = 40;
    server.Route("/slow", slow);
    WWW* www = Start(server.GetURL("/slow"));
    EXPECT_EQ(0.0f, www->GetProgress());
    std::vector<float> seen;
    bool etaSeen = false;
    ASSERT_TRUE(RunMainQueueUntil([&] {
        if (!www->IsDone())
        {
            float progress = www->GetProgress();
            if (seen.empty() || progress != seen.back())
                seen.push_back(progress);
            if (www->GetSize() > 0)
            {
                double eta = www->GetETA();
                EXPECT_TRUE(std::isfinite(eta) && eta >= 0.0) << eta;
                etaSeen = true;
            }
        }
        return www->IsDone();
    }));
    EXPECT_EQ(std::string(1000, 's'), Bytes(*www));
    EXPECT_EQ(1.0f, www->GetProgress());
    EXPECT_TRUE(etaSeen);
    int between = 0;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        if (i > 0)
        {
            EXPECT_GT(seen[i], seen[i - 1]);
        }
        if (seen[i] > 0.0f && seen[i] < 1.0f)
            ++between;
    }
    EXPECT_GE(between, 3);
}

TEST_F(iPhoneWWWTest, UnknownLengthShowsNoProgressUntilDone)
{
    ServerResponse unsized = Text(std::string(600, 'u'));
    unsized.sendContentLength = false;
    unsized.pieceSize = 200;
    unsized.pieceDelayMilliseconds = 40;
    server.Route("/unsized", unsized);
    WWW* www = Start(server.GetURL("/unsized"));
    bool partialSeen = false;
    ASSERT_TRUE(RunMainQueueUntil([&] {
        if (!www->IsDone())
        {
            EXPECT_EQ(0.0f, www->GetProgress());
            partialSeen = partialSeen || www->GetSize() > 0;
        }
        return www->IsDone();
    }));
    EXPECT_TRUE(partialSeen);
    EXPECT_EQ(nullptr, www->GetError());
    EXPECT_EQ(600u, www->GetSize());
    EXPECT_EQ(0u, static_cast<iPhoneWWW*>(www)->GetExpectedLength());
    EXPECT_EQ(1.0f, www->GetProgress());
}

TEST_F(iPhoneWWWTest, CancelStopsAtTheNextPieceAndStaysNotDone)
{
    ServerResponse slow = Text(std::string(2000, 'c'));
    slow.pieceSize = 100;
    slow.pieceDelayMilliseconds = 50;
    server.Route("/slow", slow);
    WWW* www = Start(server.GetURL("/slow"));
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->GetSize() > 0; }));
    www->Cancel();
    size_t atCancel = www->GetSize();
    RunMainQueueFor(0.6);
    EXPECT_FALSE(www->IsDone());
    EXPECT_EQ(nullptr, www->GetError());
    // One more piece may have been on its way; nothing after it.
    EXPECT_LE(www->GetSize(), atCancel + 400);
    EXPECT_LT(www->GetSize(), 2000u);
}

TEST_F(iPhoneWWWTest, ReleasedBeforeTheMainQueueRanNeverStarts)
{
    server.Route("/never", Text("x"));
    WWW* www = WWW::Create(server.GetURL("/never").c_str(), nullptr, -1, WWWHeaders());
    ASSERT_NE(nullptr, www);
    www->Release();
    RunMainQueueFor(0.3);
    EXPECT_EQ(0u, server.GetRequestCount());
}

TEST_F(iPhoneWWWTest, ReleasedWhileTransferringTellsNothingMore)
{
    ServerResponse slow = Text(std::string(1000, 'r'));
    slow.pieceSize = 100;
    slow.pieceDelayMilliseconds = 30;
    server.Route("/slow", slow);
    WWW* www = WWW::Create(server.GetURL("/slow").c_str(), nullptr, -1, WWWHeaders());
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->GetSize() > 0; }));
    www->Release();
    // A report to the destroyed request would show up under the sanitizers.
    RunMainQueueFor(0.4);
}

TEST_F(iPhoneWWWTest, UploadProgressUntilTheResponse)
{
    ServerResponse stalled = Text("late");
    stalled.headDelayMilliseconds = 300;
    server.Route("/stall", stalled);
    WWW* www = Start(server.GetURL("/stall"));
    iPhoneWWW* request = static_cast<iPhoneWWW*>(www);
    WWWReportUploadProgress(request, 1, 4);
    EXPECT_EQ(0.25f, www->GetUploadProgress());
    WWWReportUploadProgress(request, 3, 4);
    EXPECT_EQ(0.75f, www->GetUploadProgress());
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); }));
    EXPECT_EQ(1.0f, www->GetUploadProgress());
}

TEST_F(iPhoneWWWTest, PostUploadProgressReachesTheWhole)
{
    std::string body(300000, 'p');
    ServerResponse late = Text("ok");
    late.headDelayMilliseconds = 200;
    server.Route("/upload", late);
    WWW* www = Start(server.GetURL("/upload"), WWWHeaders(), body, int(body.size()));
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->GetUploadProgress() == 1.0f || www->IsDone(); }));
    EXPECT_EQ(1.0f, www->GetUploadProgress());
    ASSERT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); }));
    EXPECT_EQ(body.size(), server.GetRequestsTo("/upload")[0].body.size());
}

TEST_F(iPhoneWWWTest, CredentialsInTheURLAnswerTheFirstChallenge)
{
    server.RouteBasicAuth("/secret", "user", "pass", "Realm", Text("inside"));
    std::string url = "http://user:pass@127.0.0.1:" + std::to_string(server.GetPort()) + "/secret?dropped=1#part";
    WWW* www = Fetch(url);
    EXPECT_EQ(nullptr, www->GetError());
    EXPECT_EQ("inside", Bytes(*www));
    EXPECT_EQ(server.GetURL("/secret#part"), www->GetUrl());
    std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/secret");
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(nullptr, seen[0].FindHeader("Authorization"));
    ASSERT_NE(nullptr, seen[1].FindHeader("Authorization"));
    // The query is not carried over into the rebuilt URL.
    EXPECT_EQ("/secret", seen[1].target);
}

TEST_F(iPhoneWWWTest, WrongOrMissingCredentialsFailAfterOneAttempt)
{
    server.RouteBasicAuth("/secret", "user", "pass", "Realm", Text("inside"));
    std::string port = std::to_string(server.GetPort());
    struct Case
    {
        std::string url;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"http://user:wrong@127.0.0.1:" + port + "/secret", 2},
        {"http://127.0.0.1:" + port + "/secret", 1},
        {"http://user@127.0.0.1:" + port + "/secret", 1},
        {"http://user:@127.0.0.1:" + port + "/secret", 1},
    };
    for (const Case& test : cases)
    {
        size_t before = server.GetRequestsTo("/secret").size();
        WWW* www = Fetch(test.url);
        ASSERT_NE(nullptr, www->GetError()) << test.url;
        EXPECT_EQ(0u, www->GetSize());
        EXPECT_EQ(test.requests, server.GetRequestsTo("/secret").size() - before) << test.url;
    }
}

TEST_F(iPhoneWWWTest, CredentialsNeverGoToTheHostARedirectLedTo)
{
    server.RouteBasicAuth("/elsewhere", "user", "pass", "Other", Text("should not open"));
    server.RouteRedirect("/hop", 302, server.GetURLAtLocalhost("/elsewhere"));
    std::string url = "http://user:pass@127.0.0.1:" + std::to_string(server.GetPort()) + "/hop";
    WWW* www = Fetch(url);
    ASSERT_NE(nullptr, www->GetError());
    EXPECT_EQ(0u, www->GetSize());
    std::vector<LoopbackHttpServer::Request> seen = server.GetRequestsTo("/elsewhere");
    ASSERT_EQ(1u, seen.size());
    EXPECT_EQ(nullptr, seen[0].FindHeader("Authorization"));
}

TEST_F(iPhoneWWWTest, AnnouncedLengthIsNotTrustedForMemory)
{
    struct Case
    {
        const char* announced;
        uint32_t expectedLength;
    };
    // All far beyond what arrives; the last does not even fit 32 bits.
    const std::vector<Case> cases = {{"2000000000", 2000000000u}, {"4000000000", 4000000000u}, {"9000000000", 0u}};
    BaseAllocator* allocator = GetMemoryManager().AllocatorForLabel(kMemNetwork);
    ASSERT_NE(nullptr, allocator);
    const size_t peakBefore = allocator->PeakUsedBytes();
    for (const Case& test : cases)
    {
        ServerResponse liar = Text("ten bytes!");
        liar.contentLengthOverride = test.announced;
        liar.closeAfterBodyBytes = 10;
        server.Route("/liar", liar);
        WWW* www = Start(server.GetURL("/liar"));
        ASSERT_TRUE(RunMainQueueUntil([www] { return www->GetSize() > 0 || www->IsDone(); }));
        EXPECT_EQ(test.expectedLength, static_cast<iPhoneWWW*>(www)->GetExpectedLength()) << test.announced;
        ASSERT_TRUE(RunMainQueueUntil([www] { return www->IsDone(); }));
        EXPECT_NE(nullptr, www->GetError()) << test.announced;
        EXPECT_EQ("ten bytes!", Bytes(*www));
    }
    // The buffer was not sized by the announcement.
    EXPECT_LT(allocator->PeakUsedBytes(), peakBefore + (64u << 20));
}
