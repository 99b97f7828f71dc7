// Stopping the local game service at the end of a run: no answer runs after Stop returns but
// those the dispatcher already holds, requests already made still do their work, later ones
// are dropped, and Close makes the service take requests again.
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "Platform/GameService/GameServiceFile.h"
#include "Platform/GameService/LocalGameService.h"
#include "tests/TestSupport/FileContents.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
class LocalGameServiceStopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Path = TestTempFolder("LocalGameServiceStop") + "/GameService/LocalGameService.txt";
        std::filesystem::remove_all(std::filesystem::path(m_Path).parent_path());
        std::string error;
        ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
        ASSERT_EQ("", SignIn());
    }

    std::string SignIn()
    {
        std::string result = "not answered";
        m_Service.Authenticate([&](const std::string& error) { result = error; });
        m_Service.WaitUntilIdle();
        return result;
    }

    // The best scores the file holds, "category=value" each.
    std::vector<std::string> StoredScores()
    {
        GameServiceData data;
        EXPECT_EQ("", ParseGameServiceData(ReadFileContents(m_Path), &data));
        std::vector<std::string> scores;
        for (const GameServiceScore& score : data.scores)
            scores.push_back(score.category + "=" + std::to_string(score.value));
        return scores;
    }

    std::string m_Path;
    LocalGameService m_Service;
};
} // namespace

// The request thread is busy in a handler while more requests wait behind it; Stop, from
// another thread, waits for that handler and drops every later answer, but the waiting
// requests still do their work.
TEST_F(LocalGameServiceStopTest, StopWaitsForTheRunningHandlerAndDropsTheAnswersBehindIt)
{
    std::promise<void> start;
    std::future<void> started = start.get_future();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstFinished{false};
    std::mutex mutex;
    std::vector<std::string> answered;
    m_Service.ReportScore("first", 10, [&, released](const std::string&) {
        start.set_value();
        released.wait();
        firstFinished = true;
    });
    m_Service.ReportScore("second", 20, [&](const std::string& error) {
        std::lock_guard<std::mutex> lock(mutex);
        answered.push_back("second " + error);
    });
    m_Service.LoadPlayerPhoto(m_Service.GetPlayerID(), [&](const GameServiceImage*, const std::string& error) {
        std::lock_guard<std::mutex> lock(mutex);
        answered.push_back("photo " + error);
    });

    started.wait();
    bool finishedWhenStopReturned = false;
    std::thread stopper([&] {
        m_Service.Stop();
        finishedWhenStopReturned = firstFinished;
    });
    while (!m_Service.IsStopped())
        std::this_thread::yield();
    release.set_value();
    stopper.join();

    EXPECT_TRUE(finishedWhenStopReturned);
    EXPECT_TRUE(answered.empty()) << answered.front();
    EXPECT_EQ((std::vector<std::string>{"first=10", "second=20"}), StoredScores());
}

// What the player's termination meets: a sign-in's answer already handed to the main queue
// runs after Stop, and the photo request it makes then is dropped, so its answer can never
// run off the main thread while the engine is torn down.
TEST_F(LocalGameServiceStopTest, ARequestMadeByAnAnswerHandedOverBeforeStopIsDropped)
{
    std::mutex mutex;
    std::vector<std::function<void()>> held;
    m_Service.SetHandlerDispatcher([&](std::function<void()> call) {
        std::lock_guard<std::mutex> lock(mutex);
        held.push_back(std::move(call));
    });
    std::vector<std::string> answered;
    m_Service.LoadFriends([&](const std::vector<std::string>&, const std::string&) {
        answered.push_back("friends");
        m_Service.LoadPlayerPhoto(m_Service.GetPlayerID(), [&](const GameServiceImage*, const std::string&) {
            answered.push_back("photo");
        });
    });
    m_Service.WaitUntilIdle();

    m_Service.Stop();
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.swap(held);
    }
    ASSERT_EQ(1u, calls.size());
    calls.front()();
    m_Service.WaitUntilIdle();

    EXPECT_EQ((std::vector<std::string>{"friends"}), answered);
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(held.empty());
}

// A stopped service drops a request whole: no answer, no work. Close brings back the state
// at process start, taking requests again on a thread of its own.
TEST_F(LocalGameServiceStopTest, AfterStopRequestsAreDroppedUntilClose)
{
    m_Service.Stop();
    bool answered = false;
    m_Service.ReportScore("late", 5, [&](const std::string&) { answered = true; });
    m_Service.WaitUntilIdle();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(StoredScores().empty());

    m_Service.Close();
    EXPECT_FALSE(m_Service.IsStopped());
    std::string error;
    ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
    EXPECT_EQ("", SignIn());
    std::thread::id thread;
    m_Service.ReportScore("again", 6, [&](const std::string&) { thread = std::this_thread::get_id(); });
    m_Service.WaitUntilIdle();
    EXPECT_NE(std::thread::id(), thread);
    EXPECT_NE(std::this_thread::get_id(), thread);
    EXPECT_EQ((std::vector<std::string>{"again=6"}), StoredScores());
}

// A handler on the request thread may stop the service: Stop cannot wait for its own thread,
// yet the answers behind it are dropped, and after Close a fresh thread answers.
TEST_F(LocalGameServiceStopTest, AHandlerOnTheRequestThreadMayStopTheService)
{
    std::vector<std::string> answered;
    m_Service.LoadFriends([&](const std::vector<std::string>&, const std::string&) {
        answered.push_back("friends");
        m_Service.Stop();
    });
    m_Service.LoadAchievements([&](const std::vector<GameServiceAchievement>&, const std::string&) {
        answered.push_back("achievements");
    });
    m_Service.WaitUntilIdle();
    EXPECT_EQ((std::vector<std::string>{"friends"}), answered);

    m_Service.Close();
    std::string error;
    ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
    EXPECT_EQ("", SignIn());
}

// Sign-ins waiting for the player's answer on the sign-in screen hear nothing after Stop.
TEST_F(LocalGameServiceStopTest, WaitingSignInsAreNotAnsweredAfterStop)
{
    m_Service.Close();
    std::string error;
    ASSERT_TRUE(m_Service.Open(m_Path, &error)) << error;
    m_Service.SetSignInAsks(true);
    bool answered = false;
    m_Service.Authenticate([&](const std::string&) { answered = true; });
    m_Service.WaitUntilIdle();
    ASSERT_EQ(LocalGameService::kSignInScreen, m_Service.GetShownScreen());

    m_Service.Stop();
    EXPECT_TRUE(m_Service.AnswerSignIn(true));
    m_Service.WaitUntilIdle();
    EXPECT_FALSE(answered);
}
