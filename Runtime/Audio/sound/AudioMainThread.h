#pragma once
// The sound layer's guards: the main-thread check and the loop watchdog. Both log and let
// the caller refuse the call or leave the loop; neither ends the program.

// False (after logging "Function <signature> may only be called from main thread!") when
// called off the main thread.
bool CheckAudioMainThread(const char* signature);

// The clock of the loop watchdog (seconds); null restores the monotonic clock.
typedef double (*AudioWatchdogClock)();
void SetAudioWatchdogClock(AudioWatchdogClock clock);

// A loop guard: Expired() logs "Stuck in loop at <path> line <line>" once the loop has run
// for more than 15 seconds, and answers true so the loop can end.
class AudioLoopWatchdog
{
public:
    AudioLoopWatchdog(const char* sourcePath, int line);
    bool Expired();

private:
    const char* m_Path;
    int m_Line;
    double m_Start;
};
