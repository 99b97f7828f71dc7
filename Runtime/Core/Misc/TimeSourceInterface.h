#pragma once
// The four clock values the engine core reads from the player's time manager. The time
// manager installs itself here; reading has no effect.

class TimeSourceInterface
{
public:
    virtual ~TimeSourceInterface() {}

    // Seconds: the time of the current frame, of the current fixed step, and the value
    // scripts read as the current time.
    virtual double GetFrameTime() const = 0;
    virtual double GetFixedTime() const = 0;
    virtual double GetCurTime() const = 0;
    // Increased once per frame.
    virtual int GetFrameCount() const = 0;
};

// Null when no time manager is installed.
TimeSourceInterface* GetTimeSource();
void SetTimeSource(TimeSourceInterface* timeSource);
