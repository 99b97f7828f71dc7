#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include "Runtime/Core/Utilities/Hash128.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Player/WebService/CloudJobScheduler.h"
#include "Runtime/Player/WebService/DataDispatcher.h"
#include "Runtime/Player/WebService/DataProducer.h"
#include "Runtime/Player/WebService/DispatchConfig.h"
#include "Runtime/Player/WebService/HttpWebRequestClient.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "WebServiceTestSupport.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

using OrvexEngine::CloudWebService::CloudJobScheduler;
using OrvexEngine::CloudWebService::DataDispatcher;

namespace
{
std::string BodyIdentifier(const std::string& body)
{
    Hash128 hash;
    SpookyHash128(body.data(), body.size(), &hash.hashData.u64[0], &hash.hashData.u64[1]);
    return Hash128ToString(hash);
}

// One handler's worth of posting machinery, without the behaviour around it.
struct PostingRig
{
    PostingRig(const std::string& folderName, const std::string& url, uint32_t eventsPerPost)
        : folder(webtest::MakeScratchFolder(folderName))
    {
        Start(url, eventsPerPost);
    }
    ~PostingRig() { Stop(); }

    void Start(const std::string& url, uint32_t eventsPerPost)
    {
        config.eventsPerPost = eventsPerPost;
        EXPECT_TRUE(scheduler.Initialize());
        context.scheduler = &scheduler;
        context.client = &client;
        context.runState.store(WebRequestContext::kRunning);
        producer.Setup(folder, 0, &scheduler, &dispatcher);
        dispatcher.Setup(&config, folder, url, &scheduler, &context, buffer, sizeof(buffer));
        producer.SetState(DataProducer::kRunning);
        dispatcher.SetState(DataProducer::kRunning);
    }
    void Stop()
    {
        context.runState.store(0);
        producer.SetState(DataProducer::kStopped);
        dispatcher.SetState(DataProducer::kStopped);
        scheduler.Shutdown();
    }

    std::string folder;
    DispatchConfig config;
    CloudJobScheduler scheduler;
    HttpWebRequestClient client;
    WebRequestContext context;
    DataProducer producer;
    DataDispatcher dispatcher;
    char buffer[8];
};

std::string StoredEvents(const std::string& folder)
{
    std::vector<std::string> blocks = webtest::ListSubfolders(folder);
    return blocks.size() == 1 ? webtest::ReadFile(folder + "/" + blocks[0] + "/e") : std::string("<none>");
}
} // namespace

TEST(DataDispatcher, WritesTheBlockFolderAndPostsItInChunksThenDeletesIt)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    std::mutex seenLock;
    std::vector<std::string> storedAtEachPost;
    std::string folder;
    server.Route("/events", [&](const LoopbackHttpServer::Request&) {
        std::lock_guard<std::mutex> lock(seenLock);
        storedAtEachPost.push_back(StoredEvents(folder));
        return LoopbackHttpServer::Response{};
    });
    PostingRig rig("DispatchChunks", server.GetURL("/events"), 1);
    folder = rig.folder;
    rig.producer.SetHeader("{\"app\":\"test\"}");
    ASSERT_TRUE(rig.producer.AddEvent("{\"n\":1}", 0));
    ASSERT_TRUE(rig.producer.AddEvent("{\"n\":2}", 1));
    ASSERT_TRUE(rig.producer.AddEvent("{\"n\":3}", 0));
    rig.producer.Update();

    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 3 && rig.dispatcher.IsIdle(); }));
    ASSERT_TRUE(webtest::WaitUntil([&] { return webtest::ListSubfolders(rig.folder).empty(); }));
    const std::vector<LoopbackHttpServer::Request> requests = server.GetRequestsTo("/events");
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> identifiers;
    for (int i = 0; i < 3; ++i)
    {
        const LoopbackHttpServer::Request& request = requests[i];
        const std::string body = "{\"header\":{\"app\":\"test\"},\"events\":[{\"n\":" + std::to_string(i + 1) + "}]}";
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, body);
        const std::string* identifier = request.FindHeader("data_block_id");
        ASSERT_NE(identifier, nullptr);
        EXPECT_EQ(*identifier, BodyIdentifier(body));
        identifiers.push_back(*identifier);
    }
    EXPECT_NE(identifiers[0], identifiers[1]);
    EXPECT_NE(identifiers[1], identifiers[2]);
    // The stored files stay as written while the chunks go out.
    std::lock_guard<std::mutex> lock(seenLock);
    ASSERT_EQ(storedAtEachPost.size(), 3u);
    for (const std::string& stored : storedAtEachPost)
        EXPECT_EQ(stored, "{\"n\":1}\n(1){\"n\":2}\n{\"n\":3}\n");
}

TEST(DataDispatcher, LargerChunksCarrySeveralEvents)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/events", LoopbackHttpServer::Response{});
    PostingRig rig("DispatchLargerChunks", server.GetURL("/events"), 2);
    for (const char* text : {"1", "", "3", "4", "5"})
        ASSERT_TRUE(rig.producer.AddEvent(text, 0));
    rig.producer.Update();
    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 3 && rig.dispatcher.IsIdle(); }));
    const std::vector<LoopbackHttpServer::Request> requests = server.GetRequestsTo("/events");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "{\"events\":[1]}");
    EXPECT_EQ(requests[1].body, "{\"events\":[3,4]}");
    EXPECT_EQ(requests[2].body, "{\"events\":[5]}");
    EXPECT_TRUE(webtest::WaitUntil([&] { return webtest::ListSubfolders(rig.folder).empty(); }));
}

TEST(DataDispatcher, ARefusedPostKeepsTheEventsOnDiskForTheNextRun)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    LoopbackHttpServer::Response refused;
    refused.status = 500;
    server.Route("/refuse", refused);
    server.Route("/accept", LoopbackHttpServer::Response{});
    std::string folder;
    {
        PostingRig rig("DispatchRefused", server.GetURL("/refuse"), 1);
        folder = rig.folder;
        rig.producer.SetHeader("{}");
        ASSERT_TRUE(rig.producer.AddEvent("{\"n\":1}", 0));
        ASSERT_TRUE(rig.producer.AddEvent("{\"n\":2}", 0));
        rig.producer.Update();
        ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestsTo("/refuse").size() == 1; }));
        rig.Stop();
        // Refused: the dispatcher holds on to the block and nothing was taken off it.
        EXPECT_FALSE(rig.dispatcher.IsIdle());
        EXPECT_EQ(StoredEvents(folder), "{\"n\":1}\n{\"n\":2}\n");
    }
    EXPECT_EQ(server.GetRequestsTo("/refuse").size(), 1u);
    EXPECT_EQ(StoredEvents(folder), "{\"n\":1}\n{\"n\":2}\n");

    // The next run posts what the last one left behind, then deletes it.
    PostingRig next("DispatchRefusedNext", server.GetURL("/accept"), 1);
    next.Stop();
    next.folder = folder;
    next.Start(server.GetURL("/accept"), 1);
    ASSERT_TRUE(next.dispatcher.ScheduleDispatchNext());
    ASSERT_TRUE(webtest::WaitUntil([&] { return webtest::ListSubfolders(folder).empty(); }));
    const std::vector<LoopbackHttpServer::Request> accepted = server.GetRequestsTo("/accept");
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_EQ(accepted[0].body, "{\"header\":{},\"events\":[{\"n\":1}]}");
    EXPECT_EQ(accepted[1].body, "{\"header\":{},\"events\":[{\"n\":2}]}");
}

TEST(DataDispatcher, BrokenStoredBlocksAreDeletedAndTheNextIsPosted)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/events", LoopbackHttpServer::Response{});
    PostingRig rig("DispatchBroken", server.GetURL("/events"), 10);
    rig.Stop();
    const std::string& folder = rig.folder;
    struct Stored
    {
        std::string name;
        const char* events;
        const char* header;
    };
    const std::vector<Stored> stored = {
        {"1.aaaaaaaa", nullptr, "{}"}, {"2.bbbbbbbb", "", "{}"}, {"3.cccccccc", "1\n", ""},
        {"4.dddddddd", "1\n", nullptr}, {"5.eeeeeeee", "ok\n", "{\"h\":5}"},
    };
    for (const Stored& block : stored)
    {
        ASSERT_EQ(mkdir((folder + "/" + block.name).c_str(), 0755), 0);
        if (block.events != nullptr)
            webtest::WriteFile(folder + "/" + block.name + "/e", block.events);
        if (block.header != nullptr)
            webtest::WriteFile(folder + "/" + block.name + "/s", block.header);
    }
    webtest::WriteFile(folder + "/loose-file", "not a block");
    rig.Start(server.GetURL("/events"), 10);
    ASSERT_TRUE(rig.dispatcher.ScheduleDispatchNext());
    ASSERT_TRUE(webtest::WaitUntil([&] { return webtest::ListSubfolders(folder).empty() && rig.dispatcher.IsIdle(); }));
    const std::vector<LoopbackHttpServer::Request> requests = server.GetRequestsTo("/events");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "{\"header\":{\"h\":5},\"events\":[ok]}");
    EXPECT_TRUE(webtest::PathExists(folder + "/loose-file"));
}

TEST(DataDispatcher, ARefusedPostIsRetriedAfterEachDelayThenLeftOnDisk)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    LoopbackHttpServer::Response refused;
    refused.status = 503;
    server.Route("/events", refused);
    webtest::ScriptedWaits waits;
    PostingRig rig("DispatchRetried", server.GetURL("/events"), 1);
    waits.Install(rig.context);
    rig.config.retryDelays.push_back(2);
    rig.config.retryDelays.push_back(4);
    ASSERT_TRUE(rig.producer.AddEvent("{\"n\":1}", 0));
    rig.producer.Update();
    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 3; }));
    // Once the delays are used up the post is given up; no fourth request follows.
    ASSERT_TRUE(webtest::WaitUntil([&] { return waits.Now() > 6.0; }));
    // The clock comes to rest: no further retry waits (the last wait may still be finishing when
    // the clock first passes the delays, so rest is looked for, not assumed at once).
    EXPECT_TRUE(webtest::WaitUntil([&] {
        const double before = waits.Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return waits.Now() == before;
    }));
    rig.Stop();
    EXPECT_EQ(server.GetRequestCount(), 3u);
    EXPECT_EQ(StoredEvents(rig.folder), "{\"n\":1}\n");
}

TEST(DataProducer, FlushesOnlyAfterTheIntervalWithoutNewEvents)
{
    static double now = 0.0;
    now = 50.0;
    LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    server.Route("/events", LoopbackHttpServer::Response{});
    PostingRig rig("ProducerTimer", server.GetURL("/events"), 10);
    rig.producer.Setup(rig.folder, 5, &rig.scheduler, &rig.dispatcher);
    rig.producer.SetClock([] { return now; });
    ASSERT_TRUE(rig.producer.AddEvent("1", 0));
    rig.producer.Update();
    now = 54.9;
    rig.producer.Update();
    EXPECT_EQ(rig.producer.GetPending(), 1);
    // A new event restarts the wait.
    ASSERT_TRUE(rig.producer.AddEvent("2", 0));
    now = 56.0;
    rig.producer.Update();
    now = 60.9;
    rig.producer.Update();
    EXPECT_EQ(rig.producer.GetPending(), 1);
    now = 61.0;
    rig.producer.Update();
    EXPECT_EQ(rig.producer.GetPending(), 0);
    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 1; }));
    EXPECT_EQ(server.GetRequests()[0].body, "{\"events\":[1,2]}");
    // Running without the timed flush leaves events pending.
    rig.producer.SetState(DataProducer::kRunningWithoutTimedFlush);
    ASSERT_TRUE(rig.producer.AddEvent("3", 0));
    now = 100.0;
    rig.producer.Update();
    now = 200.0;
    rig.producer.Update();
    EXPECT_EQ(rig.producer.GetPending(), 1);
}
