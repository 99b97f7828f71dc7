#pragma once
// The engine's notion of time: the frame clock (real time, scaled, clamped and smoothed),
// the fixed clock (equal steps that catch up with the frame clock) and the active clock,
// a copy of whichever of the two the engine runs under. Everything that asks for the
// current time reads the active clock, so code inside a fixed step sees fixed time.
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Misc/TimeSourceInterface.h"

struct ClockState
{
    double m_CurTime = 0.0;
    double m_LastTime = 0.0;
    float m_DeltaTime = 0.0f;
    float m_SmoothDeltaTime = 0.0f;
    // Warm-up of the smoothing: 0 restarts it.
    float m_SmoothingWeight = 0.0f;
    float m_InvDeltaTime = 0.0f;
};

// Seconds of a monotonic real-time clock.
typedef double (*RealtimeClockFunction)();

class TimeManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TimeManager, GlobalGameManager)
public:
    enum
    {
        kResetPlaying = 1,
        // Meta flags of the three stored fields.
        kStoredFieldMetaFlags = 0x800,
    };

    explicit TimeManager(MemoryLabel label);
    ~TimeManager() override;

    void AfterLoad(AfterLoadMode mode) override;
    // Repairs stored values out of range, silently.
    void CheckConsistency() override;


    // The per-frame advance, once at the start of each frame.
    virtual void Update();

    // True: one fixed step is to run now (the active clock is the fixed clock meanwhile).
    // False: the fixed clock has caught up; the active clock is the frame clock again.
    bool NextFixedStep();
    // kResetPlaying, or anything else for not playing.
    void ResetClocks(int mode);
    void MarkLevelLoaded();
    // The next advancing update takes the default step instead of the real elapsed time.
    void RequestDefaultStep();
    // Accepts 0 to 100; anything else (NaN included) is refused with an error.
    void SetTimeScale(float scale);
    double GetRealtimeSinceStartup() const;

    double GetCurTime() const { return m_ActiveTime.m_CurTime; }
    float GetDeltaTime() const { return m_ActiveTime.m_DeltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.m_SmoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.m_InvDeltaTime; }
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.m_CurTime + m_LevelLoadOffset; }
    double GetFrameTime() const { return m_DynamicTime.m_CurTime; }
    float GetFrameDeltaTime() const { return m_DynamicTime.m_DeltaTime; }
    double GetFixedTime() const { return m_FixedTime.m_CurTime; }
    float GetFixedDeltaTime() const { return m_FixedTime.m_DeltaTime; }
    double GetUnscaledTime() const { return m_UnscaledTime; }
    double GetUnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
    float GetTimeScale() const { return m_TimeScale; }
    float GetMaximumTimestep() const { return m_MaximumTimestep; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    bool IsUsingFixedTimeStep() const { return m_InFixedStep; }
    const ClockState& GetActiveClock() const { return m_ActiveTime; }
    const ClockState& GetFrameClock() const { return m_DynamicTime; }
    const ClockState& GetFixedClock() const { return m_FixedTime; }

    // "Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    class Source : public TimeSourceInterface
    {
    public:
        explicit Source(const TimeManager& manager) : m_Manager(manager) {}
        double GetFrameTime() const override { return m_Manager.GetFrameTime(); }
        double GetFixedTime() const override { return m_Manager.GetFixedTime(); }
        double GetCurTime() const override { return m_Manager.GetCurTime(); }
        int GetFrameCount() const override { return m_Manager.GetFrameCount(); }
        float GetDeltaTime() const override { return m_Manager.GetDeltaTime(); }
        float GetInvDeltaTime() const override { return m_Manager.GetInvDeltaTime(); }
        double GetTimeSinceLevelLoad() const override { return m_Manager.GetTimeSinceLevelLoad(); }
        float GetSmoothDeltaTime() const override { return m_Manager.GetSmoothDeltaTime(); }

    private:
        const TimeManager& m_Manager;
    };

    ClockState m_FixedTime;
    ClockState m_DynamicTime;
    ClockState m_ActiveTime;
    bool m_SkipNextAdvance;
    bool m_UseDefaultStep;
    bool m_FirstFixedStep;
    int m_FrameCount;
    int m_RenderFrameCount;
    double m_RealtimeReference;
    double m_RealtimeStartup;
    double m_LevelLoadOffset;
    double m_UnscaledTime;
    double m_UnscaledDeltaTime;
    bool m_InFixedStep;
    float m_TimeScale;
    float m_MaximumTimestep;
    Source m_Source;
};

// The manager at index 7; inline, as scripts read the time several times per component and frame.
inline TimeManager& GetTimeManager()
{
    return *static_cast<TimeManager*>(ManagerByIndex(kTimeManager));
}
inline TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(OptionalManagerByIndex(kTimeManager));
}

// The real-time clock the time manager reads; null restores GetTimeSinceStartup. Lets
// tests drive time from a script instead of the wall clock.
void SetTimeManagerRealtimeClock(RealtimeClockFunction clock);

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_FixedTime.m_DeltaTime, "Fixed Timestep", kStoredFieldMetaFlags);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", kStoredFieldMetaFlags);
    transfer.Transfer(m_TimeScale, "m_TimeScale", kStoredFieldMetaFlags);
}
