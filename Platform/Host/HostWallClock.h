#pragma once
// The system's wall clock, in seconds since 1970; tests replace it.
// Null restores the system clock.
void SetHostWallClock(double (*now)());
double GetHostWallClockNow();
