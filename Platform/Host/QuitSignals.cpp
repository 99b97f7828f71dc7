#include "Platform/Host/QuitSignals.h"
#include <signal.h>
#include <atomic>

namespace
{
const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
const int kQuitSignalCount = int(sizeof(kQuitSignals) / sizeof(kQuitSignals[0]));

static_assert(std::atomic<int>::is_always_lock_free, "the handler needs lock-free atomics");
std::atomic<int> gPendingSignal{0};
std::atomic<int> gSignalsSeen{0};
bool gInstalled = false;
struct sigaction gPrevious[kQuitSignalCount];

void OnQuitSignal(int signal)
{
    if (gSignalsSeen.fetch_add(1) > 0)
    {
        // The first one is still on its way out: this one ends the process now.
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        return;
    }
    gPendingSignal.store(signal);
}
} // namespace

void InstallQuitSignalHandlers()
{
    if (gInstalled)
        return;
    struct sigaction action = {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits resume; the loop sees the flag at its next turn.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kQuitSignalCount; ++i)
        sigaction(kQuitSignals[i], &action, &gPrevious[i]);
    gInstalled = true;
}

void RemoveQuitSignalHandlers()
{
    if (!gInstalled)
        return;
    for (int i = 0; i < kQuitSignalCount; ++i)
        sigaction(kQuitSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
    gPendingSignal.store(0);
    gSignalsSeen.store(0);
}

int TakeQuitSignal()
{
    return gPendingSignal.exchange(0);
}

const char* QuitSignalName(int signal)
{
    switch (signal)
    {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "signal";
    }
}
