#pragma once
// The clock values the engine core reads from the player's time manager. The time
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
    // Seconds of the current frame step and its inverse; 0 for sources without steps.
    virtual float GetDeltaTime() const { return 0.0f; }
    virtual float GetInvDeltaTime() const { return 0.0f; }
    // Seconds since the current level was loaded, and the smoothed frame step.
    virtual double GetTimeSinceLevelLoad() const { return 0.0; }
    virtual float GetSmoothDeltaTime() const { return 0.0f; }
};

// Null when no time manager is installed.
TimeSourceInterface* GetTimeSource();
void SetTimeSource(TimeSourceInterface* timeSource);
