#pragma once
// The application object and its loop on the main thread: launch, activation, then per
// display refresh: the host's events (life cycle to the delegate, input to the input
// sink), the frame timers, the main queue and the run loop's delayed calls, until the
// application terminates (the host's quit, a quit signal of Platform/Host/QuitSignals.h or
// a request).
#include <cstdint>
#include <functional>

class ApplicationDelegate;
class HostBackEnd;

// Runs the application: opens the back end (its failure reason printed, answer 1), then
// launch, activation and the loop. Answers 0 after WillTerminate. Not re-entrant.
int ApplicationMain(HostBackEnd& backEnd, ApplicationDelegate& delegate);
// The running application's back end; null outside ApplicationMain.
HostBackEnd* GetApplicationBackEnd();
// The back end views and windows use outside ApplicationMain (tests); null for none.
void SetApplicationBackEnd(HostBackEnd* backEnd);

// Asks the loop to end after the current step: the delegate gets WillTerminate.
void RequestApplicationTermination();

// Runs the function on the main thread at the next drain of the main queue (the next
// refresh), after what was already queued.
void DispatchToMainQueue(std::function<void()> function);
// Runs the function from the run loop once at least the delay (seconds of the refresh
// clock) has passed; 0: at the next turn of the loop.
void PerformOnRunLoop(std::function<void()> function, double delay);
// Another queue of main-thread work drained with the main queue (the HTTP callbacks);
// null removes it.
void SetMainQueueSource(void (*drain)());
// Seconds of the refresh clock at the last refresh.
double GetRunLoopTime();
// Runs what the main queue and the run loop hold now (tests drive the loop with it).
void DrainMainQueue();
