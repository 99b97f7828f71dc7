#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/WebService/CloudServiceHandlerBehaviour.h"
#include "Runtime/Player/WebService/CloudWebServicesManager.h"
#include "Runtime/Player/WebService/DownloadJob.h"
#include "Runtime/Player/WebService/UsageDataServiceSettings.h"
#include "Runtime/Player/WebService/WebRequestContext.h"
#include "WebServiceTestSupport.h"
#include "tests/Runtime/Player/PlayerTestSupport.h"
#include "tests/TestSupport/KillDuringWrite.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace
{
struct Delivery
{
    std::string method;
    std::string fileName;
    std::string etag;
    bool stored;
    int status;
};

class RecordingTarget : public IDownloadTarget
{
public:
    bool InvokeMethod(const std::string& methodName, const std::string& fileName, const std::string& etag,
                      bool stored, int statusCode) override
    {
        if (methodName != "OnDownloaded")
            return false;
        deliveries.push_back({methodName, fileName, etag, stored, statusCode});
        return true;
    }
    std::vector<Delivery> deliveries;
};

class HandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        playertest::RegisterPlayerClasses();
        playertest::DestroyManager(kCloudWebServicesManager);
        Object* manager = Object::Produce(ClassID(CloudWebServicesManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(kCloudWebServicesManager, manager);
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override
    {
        for (CloudServiceHandlerBehaviour* handler : handlers)
            DestroySingleObject(handler);
        playertest::DestroyManager(kCloudWebServicesManager);
    }

    CloudServiceHandlerBehaviour& MakeHandler()
    {
        Object* object = Object::Produce(ClassID(CloudServiceHandlerBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default);
        handlers.push_back(static_cast<CloudServiceHandlerBehaviour*>(object));
        return *handlers.back();
    }

    CloudServiceHandlerSetup Setup(const std::string& name, int key)
    {
        CloudServiceHandlerSetup setup;
        setup.serviceKey = key;
        setup.eventsURL = server.GetURL("/events");
        setup.dataFolder = webtest::MakeScratchFolder(name) + "/blocks/nested";
        setup.downloadFolder = webtest::MakeScratchFolder(name + "Downloads");
        return setup;
    }

    // Runs frames until the target has heard of the given number of downloads.
    bool RunFramesUntilDelivered(RecordingTarget& target, size_t count)
    {
        return webtest::WaitUntil([&] {
            GetPlayerLoopCallbacks().WebServicesUpdate();
            return target.deliveries.size() >= count;
        });
    }

    LoopbackHttpServer server;
    std::vector<CloudServiceHandlerBehaviour*> handlers;
};
} // namespace

TEST_F(HandlerTest, NothingStartsWithoutAnEventsAddress)
{
    CloudServiceHandlerSetup setup = Setup("HandlerUnconfigured", 1);
    setup.eventsURL.clear();
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    EXPECT_FALSE(handler.Initialize(setup));
    EXPECT_FALSE(handler.IsInitialized());
    EXPECT_FALSE(handler.AddEvent("1", 0));
    EXPECT_EQ(GetCloudWebServicesManager().GetActiveHandlerCount(), 0u);

    unsetenv(kUsageDataServiceURLVariable);
    EXPECT_TRUE(MakeUsageDataHandlerSetup(3).eventsURL.empty());
    setenv(kUsageDataServiceURLVariable, server.GetURL("/events").c_str(), 1);
    EXPECT_EQ(MakeUsageDataHandlerSetup(3).eventsURL, server.GetURL("/events"));
    unsetenv(kUsageDataServiceURLVariable);
    EXPECT_EQ(server.GetRequestCount(), 0u);
}

TEST_F(HandlerTest, AHandlerThatCannotMakeItsDataFolderDoesNotStart)
{
    CloudServiceHandlerSetup setup = Setup("HandlerNoFolder", 1);
    const std::string folder = webtest::MakeScratchFolder("HandlerNoFolderFile");
    webtest::WriteFile(folder + "/file", "x");
    setup.dataFolder = folder + "/file/blocks";
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    EXPECT_FALSE(handler.Initialize(setup));
    EXPECT_FALSE(handler.IsInitialized());
}

TEST_F(HandlerTest, EventsGoThroughTheFrameHookToTheService)
{
    server.Route("/events", LoopbackHttpServer::Response{});
    CloudServiceHandlerSetup setup = Setup("HandlerEvents", 2);
    setup.flushInterval = 0;
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    handler.GetDispatchConfig().eventsPerPost = 5;
    ASSERT_TRUE(handler.Initialize(setup));
    EXPECT_FALSE(handler.Initialize(setup));
    handler.GetProducer().SetHeader("{\"k\":2}");
    ASSERT_TRUE(handler.AddEvent("{\"a\":1}", 0));
    ASSERT_TRUE(handler.AddEvent("{\"b\":2}", 0));
    GetPlayerLoopCallbacks().WebServicesUpdate();
    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 1; }));
    EXPECT_EQ(server.GetRequests()[0].body, "{\"header\":{\"k\":2},\"events\":[{\"a\":1},{\"b\":2}]}");
    EXPECT_TRUE(webtest::WaitUntil([&] { return webtest::ListSubfolders(setup.dataFolder).empty(); }));
    EXPECT_TRUE(handler.Shutdown());
    EXPECT_FALSE(handler.Shutdown());
    EXPECT_EQ(GetCloudWebServicesManager().GetActiveHandlerCount(), 0u);
}

namespace
{
std::atomic<int> gPlatformReachabilityQueries{0};

int CountedPlatformReachability()
{
    ++gPlatformReachabilityQueries;
    return 2;
}
} // namespace

TEST_F(HandlerTest, TheRequestsAskTheHostsReachabilityQuery)
{
    EXPECT_EQ(GetPlatformInternetReachability(), &AssumeInternetReachable);
    server.Route("/events", LoopbackHttpServer::Response{});
    CloudServiceHandlerSetup setup = Setup("HandlerReachability", 7);
    setup.flushInterval = 0;
    gPlatformReachabilityQueries = 0;
    SetPlatformInternetReachability(&CountedPlatformReachability);
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    const bool initialized = handler.Initialize(setup);
    SetPlatformInternetReachability(nullptr);
    ASSERT_TRUE(initialized);
    EXPECT_EQ(GetPlatformInternetReachability(), &AssumeInternetReachable);

    ASSERT_TRUE(handler.AddEvent("{\"a\":1}", 0));
    GetPlayerLoopCallbacks().WebServicesUpdate();
    ASSERT_TRUE(webtest::WaitUntil([&] { return server.GetRequestCount() == 1; }));
    EXPECT_GE(gPlatformReachabilityQueries.load(), 1);
    EXPECT_EQ(handler.GetWebRequestContext().lastReachability, 2);
    EXPECT_TRUE(handler.Shutdown());
}

TEST_F(HandlerTest, DownloadsAreRevalidatedByETagWhateverTheHeaderCase)
{
    struct Case
    {
        std::string path;
        std::string etagName;
        std::string etagValue;
        std::string ifNoneMatch;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"/same", "ETag", "\"v1\"", "\"v1\"", false},
        {"/same-upper", "ETAG", "\"v1\"", "\"v1\"", false},
        {"/same-lower", "etag", "\"v1\"", "\"v1\"", false},
        {"/same-mixed", "Etag", "\"v1\"", "\"v1\"", false},
        {"/changed", "ETag", "\"v2\"", "\"v1\"", true},
        {"/no-request-tag", "ETag", "\"v2\"", "", true},
        {"/no-response-tag", "", "", "\"v1\"", true},
    };
    CloudServiceHandlerSetup setup = Setup("HandlerDownloads", 4);
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    ASSERT_TRUE(handler.Initialize(setup));
    RecordingTarget target;
    for (const Case& c : cases)
    {
        LoopbackHttpServer::Response response;
        response.body = "new content of " + c.path;
        if (!c.etagName.empty())
            response.headers.push_back({c.etagName, c.etagValue});
        server.Route(c.path, response);
        const std::string fileName = c.path.substr(1) + ".txt";
        webtest::WriteFile(setup.downloadFolder + "/" + fileName, "old");
        ASSERT_TRUE(handler.QueueDownload(server.GetURL(c.path), fileName, c.ifNoneMatch, &target, "OnDownloaded"));
    }
    ASSERT_TRUE(RunFramesUntilDelivered(target, cases.size()));
    ASSERT_EQ(target.deliveries.size(), cases.size());
    EXPECT_EQ(handler.GetPendingDownloadCount(), 0u);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.path);
        const Delivery& delivery = target.deliveries[i];
        EXPECT_EQ(delivery.fileName, c.path.substr(1) + ".txt");
        EXPECT_EQ(delivery.stored, c.stored);
        EXPECT_EQ(delivery.status, 200);
        EXPECT_EQ(delivery.etag, c.etagValue);
        EXPECT_EQ(webtest::ReadFile(setup.downloadFolder + "/" + delivery.fileName),
                  c.stored ? "new content of " + c.path : "old");
    }
}

TEST_F(HandlerTest, AKilledSaveLeavesTheOldOrTheNewDownload)
{
    CloudServiceHandlerSetup setup = Setup("HandlerKilledSave", 6);
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    ASSERT_TRUE(handler.Initialize(setup));
    const std::string path = setup.downloadFolder + "/config.json";
    const std::string oldBody(90000, 'o');
    std::string newBody(120000, 'n');
    newBody.front() = '{';
    const KillDuringWriteReport report = KillAtEverySystemCall(
        [&] { handler.SaveDownload("config.json", newBody.data(), static_cast<uint32_t>(newBody.size())); },
        [&](std::string& what) { return CompareFileContent(path, oldBody, newBody, what); },
        [&] { webtest::WriteFile(path, oldBody); });
    ExpectOnlyOldOrNewContent(report);
    EXPECT_TRUE(handler.Shutdown());
}

TEST_F(HandlerTest, AFailedDownloadWritesNothingAndReportsTheLastStatus)
{
    LoopbackHttpServer::Response missing;
    missing.status = 404;
    missing.body = "not here";
    server.Route("/missing", missing);
    CloudServiceHandlerSetup setup = Setup("HandlerFailedDownload", 5);
    CloudServiceHandlerBehaviour& handler = MakeHandler();
    ASSERT_TRUE(handler.Initialize(setup));
    RecordingTarget target;
    ASSERT_TRUE(handler.QueueDownload(server.GetURL("/missing"), "missing.txt", "", &target, "OnDownloaded"));
    ASSERT_TRUE(handler.QueueDownload(server.GetURL("/missing"), "other.txt", "", &target, "NoSuchMethod"));
    ASSERT_TRUE(RunFramesUntilDelivered(target, 1));
    ASSERT_TRUE(webtest::WaitUntil([&] {
        GetPlayerLoopCallbacks().WebServicesUpdate();
        return handler.GetPendingDownloadCount() == 0;
    }));
    ASSERT_EQ(target.deliveries.size(), 1u);
    EXPECT_FALSE(target.deliveries[0].stored);
    EXPECT_EQ(target.deliveries[0].status, 404);
    EXPECT_FALSE(webtest::PathExists(setup.downloadFolder + "/missing.txt"));
}

TEST_F(HandlerTest, TheManagerDropsHandlersThatAreNotInitialised)
{
    CloudWebServicesManager& manager = GetCloudWebServicesManager();
    CloudServiceHandlerBehaviour& idle = MakeHandler();
    manager.AddActiveHandler(idle);
    EXPECT_EQ(manager.GetActiveHandlerCount(), 1u);
    manager.UpdateHandlers();
    EXPECT_EQ(manager.GetActiveHandlerCount(), 0u);

    CloudServiceHandlerBehaviour& running = MakeHandler();
    ASSERT_TRUE(running.Initialize(Setup("HandlerManager", 9)));
    EXPECT_EQ(manager.GetRegisteredHandlerCount(), 1u);
    manager.UpdateHandlers();
    EXPECT_EQ(manager.GetActiveHandlerCount(), 1u);
    manager.ShutdownAllHandlers();
    EXPECT_FALSE(running.IsInitialized());
    EXPECT_EQ(manager.GetActiveHandlerCount(), 0u);
    EXPECT_EQ(manager.GetRegisteredHandlerCount(), 1u);
    DestroySingleObject(&running);
    handlers.pop_back();
    EXPECT_EQ(manager.GetRegisteredHandlerCount(), 0u);
}
