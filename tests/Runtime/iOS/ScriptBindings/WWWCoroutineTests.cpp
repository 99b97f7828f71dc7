// A script coroutine that yields a real download from the loopback server: it resumes in
// the first frame after the answer is in, not before.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "../MainQueueTestSupport.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/iOS/iPhoneWWW.h"
#include "ScriptAPI/WWW.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/Runtime/Mono/TestScripts.h"
#include "tests/TestSupport/LoopbackHttpServer.h"

namespace api = OrvexEngine;
using Strings = std::vector<std::string>;

namespace
{
class WWWCoroutineTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        ASSERT_TRUE(server.Start());
        RegisterIPhoneWWW();
    }
    void TearDown() override
    {
        if (request.Get() != nullptr)
            request->Dispose();
        request = nullptr;
        scripttest::SharedDownload() = nullptr;
        GetHttpMainQueue().RunPending();
        server.Stop();
        ScriptHostTest::TearDown();
    }

    MonoBehaviour& Runner()
    {
        MonoBehaviour& component = AddScript(MakeGameObject("c"), Game::CoroutineRunner::StaticClass());
        TakeLog();
        return component;
    }
    void Start(const std::string& path)
    {
        request = NewScriptObject<api::WWW>(ScriptString(std::string_view(server.GetURL(path))));
        scripttest::SharedDownload() = Ref<ScriptingObject>(request);
    }
    // One frame: what the platform reported comes in first, then the frame loop runs.
    // Answers whether the download was done when the frame began.
    bool Frame()
    {
        GetHttpMainQueue().WaitForPending(0.01);
        GetHttpMainQueue().RunPending();
        UpdateActiveWebStreams();
        const bool done = request->get_isDone();
        RunFrame();
        return done;
    }

    LoopbackHttpServer server;
    Ref<api::WWW> request;
};
} // namespace

TEST_F(WWWCoroutineTest, ResumesInTheFirstFrameAfterTheDelayedAnswer)
{
    LoopbackHttpServer::Response slow;
    slow.body = "late";
    slow.headDelayMilliseconds = 200;
    server.Route("/slow", slow);
    MonoBehaviour& component = Runner();
    Start("/slow");
    ASSERT_NE(StartCoroutineByName(component, "WaitOnDownload", ScriptValue()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload waits"});

    int waitingFrames = 0;
    for (;;)
    {
        ASSERT_LT(waitingFrames, 2000) << "the download never finished";
        const bool doneAtStart = Frame();
        const Strings log = TakeLog();
        if (!doneAtStart)
        {
            EXPECT_EQ(log, Strings{}) << "resumed before the download was done";
            ++waitingFrames;
            continue;
        }
        EXPECT_EQ(log, Strings{"c.WaitOnDownload resumed"}) << "not resumed in the first frame after the answer";
        break;
    }
    EXPECT_GT(waitingFrames, 1) << "the answer was delayed, so frames passed while waiting";
    EXPECT_EQ(request->get_text().View(), "late");
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
}

TEST_F(WWWCoroutineTest, AFailedDownloadAlsoResumesTheCoroutine)
{
    LoopbackHttpServer::Response missing;
    missing.status = 404;
    server.Route("/missing", missing);
    MonoBehaviour& component = Runner();
    Start("/missing");
    StartCoroutineByName(component, "WaitOnDownload", ScriptValue());
    TakeLog();
    Strings log;
    for (int frame = 0; frame < 2000 && log.empty(); ++frame)
    {
        Frame();
        log = TakeLog();
    }
    EXPECT_EQ(log, Strings{"c.WaitOnDownload resumed"});
    EXPECT_FALSE(request->get_error().IsNull());
}
