#include "Runtime/Player/TimeManager.h"
#include <cmath>
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(TimeManager)

namespace
{
constexpr float kDefaultFixedTimestep = 0.02f;
constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
constexpr float kDefaultStep = 0.02f;
constexpr float kShortestRealStep = 0.00001f;
constexpr float kTimeScaleOneTolerance = 0.000001f;
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;

RealtimeClockFunction gRealtimeClock = &GetTimeSinceStartup;

double RealtimeNow()
{
    return gRealtimeClock();
}
} // namespace

void SetTimeManagerRealtimeClock(RealtimeClockFunction clock)
{
    gRealtimeClock = clock != nullptr ? clock : &GetTimeSinceStartup;
}

TimeManager::TimeManager(MemoryLabel label)
    : GlobalGameManager(label), m_SkipNextAdvance(false), m_UseDefaultStep(false), m_FirstFixedStep(false),
      m_FrameCount(0), m_RenderFrameCount(0), m_RealtimeReference(0.0), m_RealtimeStartup(0.0),
      m_LevelLoadOffset(0.0), m_UnscaledTime(0.0), m_UnscaledDeltaTime(0.0), m_InFixedStep(false),
      m_TimeScale(1.0f), m_MaximumTimestep(kDefaultMaximumTimestep), m_Source(*this)
{
    m_FixedTime.m_DeltaTime = kDefaultFixedTimestep;
    ResetClocks(IsPlaying() ? kResetPlaying : 0);
    SetTimeSource(&m_Source);
}

TimeManager::~TimeManager()
{
    if (GetTimeSource() == &m_Source)
        SetTimeSource(nullptr);
}

void TimeManager::AfterLoad(AfterLoadMode mode)
{
    GlobalGameManager::AfterLoad(mode);
    m_FixedTime.m_SmoothDeltaTime = m_FixedTime.m_DeltaTime;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;
}

void TimeManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    float& fixedTimestep = m_FixedTime.m_DeltaTime;
    // A NaN fails both comparisons; it is taken as too small, or fixed steps never end.
    if (!(fixedTimestep >= kMinimumFixedTimestep))
        fixedTimestep = kMinimumFixedTimestep;
    if (fixedTimestep > kMaximumFixedTimestep)
        fixedTimestep = kMaximumFixedTimestep;
    if (!(m_MaximumTimestep >= fixedTimestep))
        m_MaximumTimestep = fixedTimestep;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;

    const double now = RealtimeNow();
    const double unscaled = now - m_RealtimeStartup;
    m_UnscaledDeltaTime = unscaled - m_UnscaledTime;
    m_UnscaledTime = unscaled;

    if (m_SkipNextAdvance)
    {
        m_SkipNextAdvance = false;
        return;
    }

    const double cur = m_DynamicTime.m_CurTime;
    double next;
    if (m_UseDefaultStep)
    {
        next = cur + float(m_TimeScale * kDefaultStep);
    }
    else
    {
        const double real = (now - m_RealtimeReference) - cur;
        if (real > double(m_MaximumTimestep))
            // The time beyond the limit is dropped, not caught up later.
            next = cur + float(m_MaximumTimestep * m_TimeScale);
        else if (real < double(kShortestRealStep))
            next = cur + float(m_TimeScale * kShortestRealStep);
        else if (std::fabs(m_TimeScale - 1.0f) <= kTimeScaleOneTolerance)
            // Exact, so that unscaled frame time does not drift through float rounding.
            next = now - m_RealtimeReference;
        else
            next = cur + float(m_TimeScale * float(real));
    }

    ClockState& frame = m_DynamicTime;
    frame.m_LastTime = cur;
    frame.m_CurTime = next;
    frame.m_DeltaTime = float(next - cur);
    frame.m_InvDeltaTime = frame.m_DeltaTime > kShortestRealStep ? 1.0f / frame.m_DeltaTime : 1.0f;

    frame.m_SmoothingWeight = frame.m_SmoothingWeight * 0.8f + 0.2f;
    const float weight = 0.2f / frame.m_SmoothingWeight;
    frame.m_SmoothDeltaTime = (1.0f - weight) * frame.m_SmoothDeltaTime + weight * frame.m_DeltaTime;

    m_ActiveTime = frame;
    // The next frame measures only the real time that passes from here on.
    m_RealtimeReference = now - next;

    if (m_UseDefaultStep)
    {
        m_UseDefaultStep = false;
        frame.m_SmoothingWeight = 0.0f;
    }
}

bool TimeManager::NextFixedStep()
{
    const double next = m_FixedTime.m_CurTime + double(m_FixedTime.m_DeltaTime);
    if (m_FirstFixedStep)
    {
        m_FixedTime.m_LastTime = m_FixedTime.m_CurTime;
        m_ActiveTime = m_FixedTime;
        m_InFixedStep = true;
        m_FirstFixedStep = false;
        return true;
    }
    // A step that does not advance the fixed clock would never let it catch up.
    if (next > m_FixedTime.m_CurTime && next <= m_DynamicTime.m_CurTime)
    {
        m_FixedTime.m_LastTime = m_FixedTime.m_CurTime;
        m_FixedTime.m_CurTime = next;
        m_ActiveTime = m_FixedTime;
        m_InFixedStep = true;
        return true;
    }
    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    return false;
}

void TimeManager::ResetClocks(int mode)
{
    const bool playing = mode == kResetPlaying;
    m_DynamicTime.m_CurTime = 0.0;
    m_DynamicTime.m_LastTime = 0.0;
    m_DynamicTime.m_DeltaTime = playing ? kDefaultStep : 0.0f;
    m_DynamicTime.m_InvDeltaTime = playing ? 1.0f / kDefaultStep : 0.0f;
    m_DynamicTime.m_SmoothDeltaTime = 0.0f;
    m_DynamicTime.m_SmoothingWeight = 0.0f;

    m_FixedTime.m_CurTime = 0.0;
    m_FixedTime.m_LastTime = 0.0;
    m_FixedTime.m_InvDeltaTime = 1.0f / m_FixedTime.m_DeltaTime;

    m_ActiveTime = m_DynamicTime;
    m_InFixedStep = false;
    m_SkipNextAdvance = true;
    m_UseDefaultStep = true;
    m_FirstFixedStep = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;

    const double now = RealtimeNow();
    m_RealtimeReference = now;
    m_RealtimeStartup = now;
    m_LevelLoadOffset = 0.0;
    m_UnscaledTime = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::MarkLevelLoaded()
{
    m_LevelLoadOffset = -m_DynamicTime.m_CurTime;
    m_SkipNextAdvance = true;
    m_UseDefaultStep = true;
}

void TimeManager::RequestDefaultStep()
{
    m_UseDefaultStep = true;
}

void TimeManager::SetTimeScale(float scale)
{
    if (scale >= 0.0f && scale <= 100.0f)
        m_TimeScale = scale;
    else
        DebugLogMessage("Time.timeScale is out of range. Needs to be between 0 and 100.", 0, "", 0,
                        kLogModeError);
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return RealtimeNow() - m_RealtimeStartup;
}

