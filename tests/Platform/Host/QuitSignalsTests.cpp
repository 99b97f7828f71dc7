// The quit signals over the application loop: each ends the loop as the host's termination
// does (the delegate's terminate path runs, the loop answers 0), a second one ends the
// process at once, and removing the handlers puts back what was there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "Platform/Host/Application.h"
#include "Platform/Host/ApplicationDelegate.h"
#include "Platform/Host/HeadlessBackEnd.h"
#include "Platform/Host/QuitSignals.h"

namespace
{
class TerminationDelegate : public ApplicationDelegate
{
public:
    explicit TerminationDelegate(HeadlessBackEnd& backEnd) : m_BackEnd(backEnd) {}
    bool WillFinishLaunching(const LaunchOptions&) override { return true; }
    bool DidFinishLaunching(const LaunchOptions&) override { return true; }
    void DidBecomeActive() override {}
    void WillResignActive() override {}
    void DidEnterBackground() override {}
    void WillEnterForeground() override {}
    void DidReceiveMemoryWarning() override {}
    void WillTerminate() override { terminatedAt.push_back(m_BackEnd.GetRefreshIndex()); }

    std::vector<uint64_t> terminatedAt;

private:
    HeadlessBackEnd& m_BackEnd;
};

void (*CurrentHandler(int signal))(int)
{
    struct sigaction action;
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}
} // namespace

TEST(QuitSignals, EachEndsTheLoopThroughTheTerminatePathAtTheNextTurn)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    {
        InstallQuitSignalHandlers();
        HeadlessBackEnd::Options options;
        options.graphics = false;
        HeadlessBackEnd backEnd(options);
        // The host's own quit, should the signal go unnoticed.
        backEnd.ScheduleEvent(100, kHostWillTerminate);
        TerminationDelegate delegate(backEnd);
        // At refresh 6 of the 60 a second.
        PerformOnRunLoop([signal] { raise(signal); }, 0.1);
        EXPECT_EQ(0, ApplicationMain(backEnd, delegate)) << QuitSignalName(signal);
        EXPECT_EQ(std::vector<uint64_t>{7}, delegate.terminatedAt) << QuitSignalName(signal);
        // The loop took it.
        EXPECT_EQ(0, TakeQuitSignal());
        RemoveQuitSignalHandlers();
    }
}

TEST(QuitSignals, ASecondSignalEndsTheProcessAtOnce)
{
    const pid_t child = fork();
    if (child == 0)
    {
        InstallQuitSignalHandlers();
        raise(SIGTERM);
        // Taken by the loop, the first is still on its way out.
        if (TakeQuitSignal() != SIGTERM)
            _exit(3);
        raise(SIGINT);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(SIGINT, WTERMSIG(status));
}

TEST(QuitSignals, RemovingPutsBackThePreviousHandlersAndForgetsTheSignals)
{
    signal(SIGHUP, SIG_IGN);
    InstallQuitSignalHandlers();
    // Installing again keeps the handlers that were there first to put back.
    InstallQuitSignalHandlers();
    EXPECT_NE(SIG_IGN, CurrentHandler(SIGHUP));
    EXPECT_NE(SIG_DFL, CurrentHandler(SIGTERM));
    raise(SIGHUP);
    RemoveQuitSignalHandlers();
    EXPECT_EQ(SIG_IGN, CurrentHandler(SIGHUP));
    EXPECT_EQ(SIG_DFL, CurrentHandler(SIGTERM));
    EXPECT_EQ(0, TakeQuitSignal());
    signal(SIGHUP, SIG_DFL);

    // A signal of an earlier installation counts as no first one.
    InstallQuitSignalHandlers();
    raise(SIGTERM);
    EXPECT_EQ(SIGTERM, TakeQuitSignal());
    RemoveQuitSignalHandlers();
}
