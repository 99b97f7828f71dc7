#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/DelayedCallManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"
#include "Runtime/Serialize/WWW.h"
#include "tests/TestSupport/ConsoleCapture.h"
#include "tests/TestSupport/ManualDownload.h"

namespace
{
// What the platform factory makes: it keeps what it was asked and counts its destruction.
class FakeWWW : public ManualDownload
{
public:
    FakeWWW(bool useCache, const uint32_t cacheVersion[4], uint32_t crc) : ManualDownload(useCache, cacheVersion, crc) {}
    ~FakeWWW() override { ++sDestroyed; }

    std::string postData;
    int postLength = 0;
    WWWHeaders headers;
    static int sDestroyed;
};
int FakeWWW::sDestroyed = 0;

WWW* CreateFake(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool useCache,
                const uint32_t cacheVersion[4], uint32_t crc)
{
    FakeWWW* www = new FakeWWW(useCache, cacheVersion, crc);
    www->url = url;
    www->postLength = postLength;
    if (postData != nullptr && postLength > 0)
        www->postData.assign(static_cast<const char*>(postData), size_t(postLength));
    www->headers = headers;
    return www;
}

class WWWTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = GetWWWPlatformCreateFunction();
        SetWWWPlatformCreateFunction(&CreateFake);
        FakeWWW::sDestroyed = 0;
    }
    void TearDown() override { SetWWWPlatformCreateFunction(previous); }

    FakeWWW* Create(const char* url, const WWWHeaders& headers = WWWHeaders())
    {
        return static_cast<FakeWWW*>(WWW::Create(url, nullptr, -1, headers));
    }

    WWWPlatformCreateFunction previous = nullptr;
};
} // namespace

TEST_F(WWWTest, VersionHeaderGoesOnHttpURLsOnly)
{
    struct Case
    {
        const char* url;
        bool versioned;
    };
    const std::vector<Case> cases = {
        {"http://example.org/x", true}, {"https://example.org/x", true}, {"http", true},
        {"htt", false},                 {"HTTP://example.org/x", false}, {"ftp://example.org/http", false},
        {"", false},                    {"file:///http", false},
    };
    for (const Case& test : cases)
    {
        WWWHeaders headers = {{"X-Caller", "kept"}, {"X-Orvex-Version", "caller's own"}};
        FakeWWW* www = Create(test.url, headers);
        ASSERT_NE(nullptr, www);
        EXPECT_EQ(test.url, www->url);
        EXPECT_EQ("kept", www->headers["X-Caller"]);
        EXPECT_EQ(test.versioned ? "5.1.0p1" : "caller's own", www->headers["X-Orvex-Version"]) << test.url;
        EXPECT_EQ(2u, www->headers.size());
        www->Release();
    }
}

TEST_F(WWWTest, PassesBodyAndSettingsThrough)
{
    const uint32_t version[4] = {1, 2, 3, 4};
    FakeWWW* www = static_cast<FakeWWW*>(WWW::Create("http://h/post", "abc", 3, WWWHeaders(), true, version, 77));
    ASSERT_NE(nullptr, www);
    EXPECT_EQ("abc", www->postData);
    EXPECT_EQ(3, www->postLength);
    EXPECT_TRUE(www->UsesCache());
    EXPECT_EQ(77u, www->GetExpectedCRC());
    EXPECT_EQ(3u, www->GetCacheVersion()[2]);
    EXPECT_EQ(2, www->GetThreadPriority());
    www->SetThreadPriority(0);
    EXPECT_EQ(0, www->GetThreadPriority());
    www->Release();

    FakeWWW* plain = Create("http://h/get");
    EXPECT_FALSE(plain->UsesCache());
    EXPECT_EQ(0u, plain->GetCacheVersion()[0]);
    EXPECT_TRUE(plain->IsAccessAllowed());
    plain->Release();
}

TEST_F(WWWTest, ReferenceCountDestroysAtZero)
{
    FakeWWW* www = Create("http://h/");
    EXPECT_EQ(1, www->GetRefCount());
    www->Retain();
    www->Release();
    EXPECT_EQ(0, FakeWWW::sDestroyed);
    www->Release();
    EXPECT_EQ(1, FakeWWW::sDestroyed);
}

TEST_F(WWWTest, ErrorTextAndHeadersOfTheBase)
{
    FakeWWW* www = Create("http://h/");
    EXPECT_EQ(nullptr, www->GetError());
    www->SetError("went wrong");
    EXPECT_STREQ("went wrong", www->GetError());
    www->SetError("");
    EXPECT_EQ(nullptr, www->GetError());
    EXPECT_EQ("", www->GetResponseHeaders());
    www->Release();
}

TEST_F(WWWTest, WithoutAPlatformNothingIsCreated)
{
    SetWWWPlatformCreateFunction(nullptr);
    WWW* www = nullptr;
    std::string log = CaptureLog([&] { www = WWW::Create("http://h/", nullptr, -1, WWWHeaders()); });
    EXPECT_EQ(nullptr, www);
    EXPECT_NE(std::string::npos, log.find("No platform web download is installed")) << log;
}

TEST(EstimateRemainingDownloadTime, RateSoFar)
{
    double now = GetTimeSinceStartup();
    EXPECT_NEAR(2.0, EstimateRemainingDownloadTime(500, 1000, now - 2.0), 0.05);
    EXPECT_NEAR(0.0, EstimateRemainingDownloadTime(1200, 1000, now - 2.0), 1e-9);
    // Elapsed time counts as at least 0.1 s: 100 bytes in "0.1 s", 900 left.
    EXPECT_NEAR(0.9, EstimateRemainingDownloadTime(100, 1000, now + 5.0), 1e-6);
    EXPECT_FALSE(std::isfinite(EstimateRemainingDownloadTime(0, 1000, now - 1.0)));
}

namespace
{
class FrameClock : public TimeSourceInterface
{
public:
    double GetFrameTime() const override { return time; }
    double GetFixedTime() const override { return time; }
    double GetCurTime() const override { return time; }
    int GetFrameCount() const override { return frame; }
    double time = 0.0;
    int frame = 0;
};

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}
void OnDone(Object*, void* userData)
{
    Calls().push_back(std::string("done ") + static_cast<const char*>(userData));
}
void OnCleanup(void* userData)
{
    Calls().push_back(std::string("cleanup ") + static_cast<const char*>(userData));
}

class CallWhenDoneTest : public WWWTest
{
protected:
    void SetUp() override
    {
        WWWTest::SetUp();
        Object::InitializeAllClasses();
        SetTimeSource(&clock);
        manager = Object::Produce(ClassID(DelayedCallManager), 0, kMemManager, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, manager);
        SetManagerByIndex(kDelayedCallManager, manager);
        target = Object::Produce(ClassID(GameObject), 0, kMemBaseObject, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, target);
        Calls().clear();
    }
    void TearDown() override
    {
        if (target != nullptr)
            DestroySingleObject(target);
        DestroySingleObject(manager);
        SetManagerByIndex(kDelayedCallManager, nullptr);
        SetTimeSource(nullptr);
        WWWTest::TearDown();
    }
    // One frame of the loop: the clock moves on, then the fixed-step calls run.
    void Frame()
    {
        ++clock.frame;
        clock.time += 0.02;
        GetDelayedCallManager().Update(DelayedCallManager::kRunWithFixedTime);
    }

    FrameClock clock;
    Object* manager = nullptr;
    Object* target = nullptr;
};
} // namespace

TEST_F(CallWhenDoneTest, FinishedDownloadCallsBackOnTheNextFrame)
{
    FakeWWW* www = Create("http://h/");
    www->done = true;
    static char name[] = "a";
    WWW::CallWhenDone(www, &OnDone, target, name, &OnCleanup);
    EXPECT_EQ(2, www->GetRefCount());
    GetDelayedCallManager().Update(DelayedCallManager::kRunWithFixedTime);
    EXPECT_TRUE(Calls().empty());
    Frame();
    EXPECT_EQ((std::vector<std::string>{"done a", "cleanup a"}), Calls());
    EXPECT_EQ(1, www->GetRefCount());
    EXPECT_EQ(0u, GetDelayedCallManager().GetQueuedCallCount());
    www->Release();
}

TEST_F(CallWhenDoneTest, WaitsUntilTheDownloadIsDone)
{
    FakeWWW* www = Create("http://h/");
    static char name[] = "b";
    WWW::CallWhenDone(www, &OnDone, target, name, &OnCleanup);
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(Calls().empty());
    www->done = true;
    Frame();
    EXPECT_EQ((std::vector<std::string>{"done b", "cleanup b"}), Calls());
    Frame();
    EXPECT_EQ(2u, Calls().size());
    www->Release();
    EXPECT_EQ(1, FakeWWW::sDestroyed);
}

TEST_F(CallWhenDoneTest, TargetGoneFirstOnlyCleansUp)
{
    FakeWWW* www = Create("http://h/");
    static char name[] = "c";
    WWW::CallWhenDone(www, &OnDone, target, name, &OnCleanup);
    DestroySingleObject(target);
    target = nullptr;
    www->done = true;
    Frame();
    EXPECT_EQ((std::vector<std::string>{"cleanup c"}), Calls());
    EXPECT_EQ(1, www->GetRefCount());
    www->Release();
}
