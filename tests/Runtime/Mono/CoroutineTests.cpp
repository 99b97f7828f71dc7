#include <gtest/gtest.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/Bindings/BehaviourNatives.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "Runtime/Serialize/AsyncOperation.h"
#include "ScriptAPI/WWW.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/ManualDownload.h"

using scripttest::ScriptHostTest;
using Strings = std::vector<std::string>;

namespace
{
class CoroutineTest : public ScriptHostTest
{
protected:
    MonoBehaviour& Runner(const char* name = "c")
    {
        Orvex::GameObject& gameObject = MakeGameObject(name);
        MonoBehaviour& component = AddScript(gameObject, Game::CoroutineRunner::StaticClass());
        TakeLog();
        return component;
    }
};
// The script's WWW object over a download the test owns; it drops its pointer before it goes,
// so only the test's reference is released.
class DownloadCoroutineTest : public CoroutineTest
{
protected:
    void SetUp() override
    {
        CoroutineTest::SetUp();
        download = new ManualDownload();
        Ref<OrvexEngine::WWW> request = NewScriptObject<OrvexEngine::WWW>();
        request->m_Ptr = download;
        managed = request.Get();
        scripttest::SharedDownload() = Ref<ScriptingObject>(request);
    }
    void TearDown() override
    {
        managed->m_Ptr = nullptr;
        scripttest::SharedDownload() = nullptr;
        download->Release();
        CoroutineTest::TearDown();
    }
    ManualDownload* download = nullptr;
    OrvexEngine::WWW* managed = nullptr;
};

// An operation the test finishes by hand.
class ManualOperation final : public AsyncOperation
{
public:
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    bool done = false;
};
} // namespace

TEST_F(CoroutineTest, YieldingNullThreeTimesResumesOnTheNextThreeFrames)
{
    MonoBehaviour& component = Runner();
    EXPECT_NE(StartCoroutineByName(component, "ThreeFrames", ScriptValue()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{});
    for (int frame = 1; frame <= 3; ++frame)
    {
        RunFrame();
        EXPECT_EQ(TakeLog(), Strings{"c.ThreeFrames resumed " + std::to_string(frame)});
    }
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
}

TEST_F(CoroutineTest, ACoroutineThatYieldsNothingFinishesAtOnce)
{
    MonoBehaviour& component = Runner();
    EXPECT_EQ(StartCoroutineByName(component, "Empty", ScriptValue()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"c.Empty runs"});
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
}

TEST_F(CoroutineTest, WaitForSecondsResumesOnTheFirstFrameWithEnoughGameTime)
{
    MonoBehaviour& component = Runner();
    const double started = GameTime();
    StartCoroutineByName(component, "HalfSecond", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.HalfSecond begins"});
    int frames = 0;
    while (TakeLog().empty())
    {
        ASSERT_LT(frames, 100);
        EXPECT_LT(GameTime() - started, 0.5 + 1e-9) << "still waiting after the time passed";
        RunFrame(0.03);
        ++frames;
    }
    EXPECT_GE(GameTime() - started, 0.5 - 1e-6);
    EXPECT_LT(GameTime() - started, 0.5 + 0.03);
    EXPECT_GT(frames, 1);
}

TEST_F(CoroutineTest, ANestedCoroutineResumesItsWaiterWhenItEnds)
{
    MonoBehaviour& component = Runner();
    StartCoroutineByName(component, "Outer", ScriptValue());
    EXPECT_EQ(TakeLog(), (Strings{"c.Outer begins", "c.Inner begins"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"c.Inner ends", "c.Outer resumed"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(CoroutineTest, AnEmptyNestedCoroutineWaitsOneFrame)
{
    MonoBehaviour& component = Runner();
    StartCoroutineByName(component, "WaitOnNothing", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnNothing waits"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnNothing resumed"});
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
}

// One operation resumes one coroutine: a second one yielding it is told so and goes on next frame.
TEST_F(CoroutineTest, ASecondYieldOfOneOperationIsRefusedAndResumesNextFrame)
{
    MonoBehaviour& component = Runner();
    auto* operation = new ManualOperation();
    scripttest::SharedCoroutine() = Ref<ScriptingObject>(WrapAsyncOperation(operation));
    StartCoroutineByName(component, "WaitOnShared", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared waits"});
    LogCapture capture;
    StartCoroutineByName(component, "WaitOnShared", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared waits"});
    const char* message = "This asynchronous operation is already being yielded from another coroutine. An "
                          "asynchronous operation can only be yielded once.";
    ASSERT_EQ(capture.messages.size(), 1u) << ::testing::PrintToString(capture.messages);
    EXPECT_EQ(capture.messages[0], message);
    EXPECT_EQ(capture.modes[0] & 1, 1) << "an error";
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared resumed"}) << "the refused one";
    operation->done = true;
    operation->InvokeCoroutine();
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared resumed"}) << "the first one, when the operation completes";
    scripttest::SharedCoroutine() = nullptr;
}

TEST_F(CoroutineTest, ASecondWaiterOnOneCoroutineIsRefused)
{
    MonoBehaviour& component = Runner();
    Coroutine* target = StartCoroutineByName(component, "Forever", ScriptValue());
    ASSERT_NE(target, nullptr);
    scripttest::SharedCoroutine() = MakeManagedCoroutine(target);
    StartCoroutineByName(component, "WaitOnShared", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared waits"});
    LogCapture capture;
    StartCoroutineByName(component, "WaitOnShared", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnShared waits"});
    EXPECT_TRUE(capture.Contains("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine "
                                 "can wait for another coroutine!"));
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"c.Forever resumed"});
    StopAllCoroutines(component);
    scripttest::SharedCoroutine() = nullptr;
}

TEST_F(CoroutineTest, DeactivatingTheGameObjectStopsItsCoroutines)
{
    MonoBehaviour& component = Runner();
    StartCoroutineByName(component, "Forever", ScriptValue());
    StartCoroutineByName(component, "Outer", ScriptValue());
    RunFrame();
    TakeLog();
    component.GetGameObject().SetActive(false);
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
    component.GetGameObject().SetActive(true);
    LogCapture capture;
    for (int i = 0; i < 3; ++i)
        RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_FALSE(capture.Contains("Coroutine continue failure"));
}

TEST_F(CoroutineTest, StartingOnAnInactiveGameObjectIsRefused)
{
    MonoBehaviour& component = Runner("idle");
    component.GetGameObject().SetActive(false);
    LogCapture capture;
    EXPECT_EQ(StartCoroutineByName(component, "Forever", ScriptValue()), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine 'Forever' couldn't be started because the the game object 'idle' is inactive!"));
    EXPECT_EQ(StartCoroutineByName(component, "NoSuchMethod", ScriptValue()), nullptr);
}

TEST_F(CoroutineTest, AnUnknownNameIsReported)
{
    MonoBehaviour& component = Runner();
    LogCapture capture;
    EXPECT_EQ(StartCoroutineByName(component, "NoSuchMethod", ScriptValue()), nullptr);
    EXPECT_TRUE(capture.Contains("Coroutine 'NoSuchMethod' couldn't be started!"));
}

TEST_F(DownloadCoroutineTest, AYieldedDownloadResumesInTheFirstFrameAfterItIsDone)
{
    MonoBehaviour& component = Runner();
    ASSERT_NE(StartCoroutineByName(component, "WaitOnDownload", ScriptValue()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload waits"});
    for (int frame = 0; frame < 4; ++frame)
    {
        RunFrame();
        EXPECT_EQ(TakeLog(), Strings{}) << "resumed before the download was done, frame " << frame;
    }
    EXPECT_GE(download->GetRefCount(), 2) << "the pending wait holds the download";
    download->done = true;
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload resumed"});
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
    EXPECT_EQ(download->GetRefCount(), 1);
}

TEST_F(DownloadCoroutineTest, AFinishedDownloadStillWaitsForTheNextFrame)
{
    MonoBehaviour& component = Runner();
    download->done = true;
    StartCoroutineByName(component, "WaitOnDownload", ScriptValue());
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload waits"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload resumed"});
}

TEST_F(DownloadCoroutineTest, StoppingReleasesTheWaitOnTheDownload)
{
    MonoBehaviour& component = Runner();
    StartCoroutineByName(component, "WaitOnDownload", ScriptValue());
    TakeLog();
    StopAllCoroutines(component);
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
    EXPECT_EQ(download->GetRefCount(), 1);
    download->done = true;
    LogCapture capture;
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_FALSE(capture.Contains("Coroutine continue failure"));
}

TEST_F(DownloadCoroutineTest, ADisposedRequestEndsTheCoroutine)
{
    MonoBehaviour& component = Runner();
    managed->m_Ptr = nullptr;
    EXPECT_EQ(StartCoroutineByName(component, "WaitOnDownload", ScriptValue()), nullptr);
    EXPECT_EQ(TakeLog(), Strings{"c.WaitOnDownload waits"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_EQ(component.CoroutineListHead(), nullptr);
}
