#pragma once
// Seconds of the monotonic clock since the first call; safe to call from any thread.
double GetTimeSinceStartup();
