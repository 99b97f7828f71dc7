#include "Platform/AudioKit/AudioKitChannel.h"
#include <algorithm>
#include <cmath>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
namespace
{
bool Finite(float v) { return std::isfinite(v); }
} // namespace

// Every call takes the system lock and answers invalid handle once the channel ended.
#define CHANNEL_ENTRY()                                                                                      \
    std::lock_guard<std::recursive_mutex> guard(m_System->GetState()->lock);                                \
    if (const Result check = Check(); check != kOk)                                                          \
    return check

Result Channel::Check() const { return m_Alive ? kOk : kErrInvalidHandle; }

Result Channel::setVolume(float volume)
{
    CHANNEL_ENTRY();
    if (!Finite(volume))
        return kErrInvalidParam;
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    return kOk;
}

Result Channel::getVolume(float* volume)
{
    CHANNEL_ENTRY();
    if (volume)
        *volume = m_Volume;
    return kOk;
}

Result Channel::setFrequency(float frequency)
{
    CHANNEL_ENTRY();
    if (!Finite(frequency))
        return kErrInvalidParam;
    // Playing backwards is not mixed: a negative rate holds the voice still.
    m_Frequency = frequency;
    return kOk;
}

Result Channel::getFrequency(float* frequency)
{
    CHANNEL_ENTRY();
    if (frequency)
        *frequency = m_Frequency;
    return kOk;
}

Result Channel::setPaused(bool paused)
{
    CHANNEL_ENTRY();
    m_Paused = paused;
    return kOk;
}

Result Channel::getPaused(bool* paused)
{
    CHANNEL_ENTRY();
    if (paused)
        *paused = m_Paused;
    return kOk;
}

Result Channel::setMute(bool mute)
{
    CHANNEL_ENTRY();
    m_Mute = mute;
    return kOk;
}

Result Channel::getMute(bool* mute)
{
    CHANNEL_ENTRY();
    if (mute)
        *mute = m_Mute;
    return kOk;
}

Result Channel::setPan(float pan)
{
    CHANNEL_ENTRY();
    if (!Finite(pan))
        return kErrInvalidParam;
    m_Pan = std::clamp(pan, -1.0f, 1.0f);
    return kOk;
}

Result Channel::getPan(float* pan)
{
    CHANNEL_ENTRY();
    if (pan)
        *pan = m_Pan;
    return kOk;
}

Result Channel::setPriority(int priority)
{
    CHANNEL_ENTRY();
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    m_Priority = priority;
    return kOk;
}

Result Channel::getPriority(int* priority)
{
    CHANNEL_ENTRY();
    if (priority)
        *priority = m_Priority;
    return kOk;
}

Result Channel::setMode(Mode mode)
{
    CHANNEL_ENTRY();
    const Mode loopBits = kModeLoopOff | kModeLoopNormal;
    if ((mode & loopBits) == loopBits)
        return kErrInvalidParam;
    if (mode & loopBits)
        m_Mode = (m_Mode & ~loopBits) | (mode & loopBits);
    m_Mode |= mode & (kMode3D | kModeSoftware | kModeHardware);
    return kOk;
}

Result Channel::getMode(Mode* mode)
{
    CHANNEL_ENTRY();
    if (mode)
        *mode = m_Mode;
    return kOk;
}

Result Channel::setPosition(unsigned position, TimeUnit unit)
{
    CHANNEL_ENTRY();
    if (m_DSP != nullptr)
        return position == 0 ? kOk : kErrInvalidParam;
    Sound& sound = *m_Sound;
    double frames;
    switch (unit)
    {
        case kTimeUnitPCM: frames = position; break;
        case kTimeUnitMS: frames = double(position) * sound.m_Frequency / 1000.0; break;
        case kTimeUnitPCMBytes: frames = position / double(sound.m_Channels * std::max(1, sound.m_Bits / 8)); break;
        default: return kErrInvalidParam;
    }
    if (sound.m_PCMRead != nullptr)
    {
        // A user stream repositions through its own callback.
        if (sound.m_PCMSetPos)
        {
            const Result result = sound.m_PCMSetPos(&sound, 0, unsigned(frames), kTimeUnitPCM);
            if (result != kOk)
                return result;
        }
        m_UserBuffer.clear();
        m_Position = std::floor(frames);
        m_UserRead = size_t(m_Position);
        return kOk;
    }
    if (frames > 0 && frames >= double(sound.m_Frames))
        return kErrInvalidParam;
    m_Position = std::floor(frames);
    return kOk;
}

Result Channel::getPosition(unsigned* position, TimeUnit unit)
{
    CHANNEL_ENTRY();
    if (position == nullptr)
        return kErrInvalidParam;
    const double frames = m_Position;
    const float frequency = m_Sound ? m_Sound->m_Frequency : float(m_System->GetState()->sampleRate);
    switch (unit)
    {
        case kTimeUnitPCM: *position = unsigned(frames); return kOk;
        case kTimeUnitMS: *position = unsigned(frames * 1000.0 / frequency); return kOk;
        case kTimeUnitPCMBytes:
            *position = m_Sound ? unsigned(frames) * unsigned(m_Sound->m_Channels * std::max(1, m_Sound->m_Bits / 8)) : 0;
            return kOk;
        default: return kErrInvalidParam;
    }
}

Result Channel::setDelay(DelayType type, unsigned hi, unsigned lo)
{
    CHANNEL_ENTRY();
    if (type < kDelayEndMS || type > kDelayDSPClockPause)
        return kErrInvalidParam;
    m_Delay[type] = uint64_t(hi) << 32 | lo;
    return kOk;
}

Result Channel::getDelay(DelayType type, unsigned* hi, unsigned* lo)
{
    CHANNEL_ENTRY();
    if (type < kDelayEndMS || type > kDelayDSPClockPause)
        return kErrInvalidParam;
    if (hi)
        *hi = unsigned(m_Delay[type] >> 32);
    if (lo)
        *lo = unsigned(m_Delay[type]);
    return kOk;
}

Result Channel::setChannelGroup(ChannelGroup* group)
{
    CHANNEL_ENTRY();
    SystemState& state = *m_System->GetState();
    if (group == nullptr)
        group = state.master;
    state.RemoveFromGroup(this);
    m_Group = group;
    group->m_Channels.push_back(this);
    return kOk;
}

Result Channel::getChannelGroup(ChannelGroup** group)
{
    CHANNEL_ENTRY();
    if (group)
        *group = m_Group;
    return kOk;
}

Result Channel::set3DAttributes(const Vector* position, const Vector* velocity)
{
    CHANNEL_ENTRY();
    if (position)
        m_Position3D = *position;
    if (velocity)
        m_Velocity3D = *velocity;
    return kOk;
}

Result Channel::get3DAttributes(Vector* position, Vector* velocity)
{
    CHANNEL_ENTRY();
    if (position)
        *position = m_Position3D;
    if (velocity)
        *velocity = m_Velocity3D;
    return kOk;
}

Result Channel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    CHANNEL_ENTRY();
    if (!(minDistance >= 0) || !(maxDistance >= minDistance))
        return kErrInvalidParam;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOk;
}

Result Channel::get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    CHANNEL_ENTRY();
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return kOk;
}

Result Channel::set3DPanLevel(float level)
{
    CHANNEL_ENTRY();
    if (std::isnan(level))
        return kErrInvalidParam;
    m_PanLevel = std::clamp(level, 0.0f, 1.0f);
    return kOk;
}

Result Channel::get3DPanLevel(float* level)
{
    CHANNEL_ENTRY();
    if (level)
        *level = m_PanLevel;
    return kOk;
}

Result Channel::set3DSpread(float degrees)
{
    CHANNEL_ENTRY();
    if (!(degrees >= 0.0f && degrees <= 360.0f))
        return kErrInvalidParam;
    m_Spread = degrees;
    return kOk;
}

Result Channel::set3DDopplerLevel(float level)
{
    CHANNEL_ENTRY();
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    m_Doppler = level;
    return kOk;
}

Result Channel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    CHANNEL_ENTRY();
    if (!Finite(insideAngle) || !Finite(outsideAngle) || !(outsideVolume >= 0.0f && outsideVolume <= 1.0f))
        return kErrInvalidParam;
    m_ConeInside = insideAngle;
    m_ConeOutside = outsideAngle;
    m_ConeOutsideVolume = outsideVolume;
    return kOk;
}

Result Channel::set3DConeOrientation(const Vector* orientation)
{
    CHANNEL_ENTRY();
    if (orientation == nullptr)
        return kErrInvalidParam;
    m_ConeOrientation = *orientation;
    return kOk;
}

Result Channel::setReverbProperties(const ReverbChannelProperties* properties)
{
    CHANNEL_ENTRY();
    if (properties == nullptr)
        return kErrInvalidParam;
    m_Reverb = *properties;
    return kOk;
}

Result Channel::getReverbProperties(ReverbChannelProperties* properties)
{
    CHANNEL_ENTRY();
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = m_Reverb;
    return kOk;
}

Result Channel::isPlaying(bool* playing)
{
    CHANNEL_ENTRY();
    if (playing)
        *playing = !m_Ended;
    return kOk;
}

Result Channel::setUserData(void* userData)
{
    CHANNEL_ENTRY();
    m_UserData = userData;
    return kOk;
}

Result Channel::getUserData(void** userData)
{
    CHANNEL_ENTRY();
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOk;
}

Result Channel::setCallback(ChannelCallback callback)
{
    CHANNEL_ENTRY();
    m_Callback = callback;
    return kOk;
}

Result Channel::getCurrentSound(Sound** sound)
{
    CHANNEL_ENTRY();
    if (sound)
        *sound = m_Sound;
    return kOk;
}

Result Channel::getSystemObject(System** system)
{
    if (system)
        *system = m_System;
    return kOk;
}

Result Channel::stop()
{
    CHANNEL_ENTRY();
    Mixer::EndChannel(*m_System->GetState(), this);
    return kOk;
}

#undef CHANNEL_ENTRY
} // namespace AudioKit
