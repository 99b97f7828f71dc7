#pragma once
// The main queue of the platform's services: closures posted from any thread and run on the
// main thread, in posting order, once per frame at its start; and one-shot timers on a clock
// that tests can replace. What a closure posts waits for the next drain.
#include <cstddef>
#include <cstdint>
#include <functional>

void PostToHostMainQueue(std::function<void()> function);
// Runs the timers that are due, then the closures posted before the call; answers how many
// ran (timers and closures). What they post or schedule waits for the next drain. Main
// thread only.
size_t DrainHostMainQueue();
size_t GetHostMainQueuePendingCount();

// Seconds; null restores the monotonic clock.
void SetHostTimerClock(double (*now)());
double GetHostTimerClockNow();
// Runs the function at the first drain at or after now + delay seconds; answers an id above 0.
uint64_t ScheduleHostTimer(double delaySeconds, std::function<void()> function);
// False when the timer already ran or was cancelled.
bool CancelHostTimer(uint64_t timer);
size_t GetHostTimerCount();

// Drops every closure and timer (tests, and the end of the application loop).
void ClearHostMainQueue();
