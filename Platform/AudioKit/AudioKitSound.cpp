#include "Platform/AudioKit/AudioKitSound.h"
#include <algorithm>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
typedef std::lock_guard<std::recursive_mutex> Guard;

Sound::~Sound()
{
    for (Sound* sub : m_SubSounds)
        delete sub;
}

Result Sound::getOpenState(OpenState* state, unsigned* percentBuffered, bool* starving, bool* diskBusy)
{
    Guard guard(m_System->GetState()->lock);
    if (state)
        *state = m_OpenState;
    if (percentBuffered)
        *percentBuffered = m_OpenState == kOpenStateReady ? 100 : 0;
    if (starving)
        *starving = false;
    if (diskBusy)
        *diskBusy = false;
    return kOk;
}

Result Sound::getNumSubSounds(int* count)
{
    if (count == nullptr)
        return kErrInvalidParam;
    *count = int(m_SubSounds.size());
    return kOk;
}

Result Sound::getSubSound(int index, Sound** subSound)
{
    if (subSound == nullptr)
        return kErrInvalidParam;
    *subSound = nullptr;
    if (m_OpenState != kOpenStateReady)
        return kErrNotReady;
    if (index < 0 || index >= int(m_SubSounds.size()))
        return kErrInvalidParam;
    *subSound = m_SubSounds[size_t(index)];
    return kOk;
}

Result Sound::getLength(unsigned* length, TimeUnit unit)
{
    if (length == nullptr)
        return kErrInvalidParam;
    if (m_Infinite)
    {
        *length = 0xFFFFFFFFu;
        return kOk;
    }
    switch (unit)
    {
        case kTimeUnitMS: *length = unsigned(double(m_Frames) * 1000.0 / m_Frequency); return kOk;
        case kTimeUnitPCM: *length = m_Frames; return kOk;
        case kTimeUnitPCMBytes: *length = m_Frames * unsigned(m_Channels * std::max(1, m_Bits / 8)); return kOk;
        default: return kErrInvalidParam;
    }
}

Result Sound::getMode(Mode* mode)
{
    if (mode == nullptr)
        return kErrInvalidParam;
    *mode = m_Mode;
    return kOk;
}

Result Sound::setMode(Mode mode)
{
    Guard guard(m_System->GetState()->lock);
    const Mode loopBits = kModeLoopOff | kModeLoopNormal;
    if ((mode & loopBits) == loopBits)
        return kErrInvalidParam;
    if (mode & loopBits)
        m_Mode = (m_Mode & ~loopBits) | (mode & loopBits);
    return kOk;
}

Result Sound::setLoopPoints(unsigned start, TimeUnit startUnit, unsigned end, TimeUnit endUnit)
{
    if (startUnit != kTimeUnitPCM || endUnit != kTimeUnitPCM)
        return kErrInvalidParam;
    Guard guard(m_System->GetState()->lock);
    if (start > end || (m_Frames != 0 && end >= m_Frames))
        return kErrInvalidParam;
    m_LoopStart = start;
    m_LoopEnd = end;
    return kOk;
}

Result Sound::getLoopPoints(unsigned* start, TimeUnit, unsigned* end, TimeUnit)
{
    if (start)
        *start = m_LoopStart;
    if (end)
        *end = m_LoopEnd;
    return kOk;
}

Result Sound::getDefaults(float* frequency, int* channels)
{
    if (frequency)
        *frequency = m_Frequency;
    if (channels)
        *channels = m_Channels;
    return kOk;
}

Result Sound::getFormat(SoundType* type, SoundFormat* format, int* channels, int* bits)
{
    if (type)
        *type = m_Type;
    if (format)
        *format = m_Format;
    if (channels)
        *channels = m_Channels;
    if (bits)
        *bits = m_Bits;
    return kOk;
}

Result Sound::setUserData(void* userData)
{
    m_UserData = userData;
    return kOk;
}

Result Sound::getUserData(void** userData)
{
    if (userData == nullptr)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOk;
}

Result Sound::getSystemObject(System** system)
{
    if (system)
        *system = m_System;
    return kOk;
}

Result Sound::release()
{
    SystemState& state = *m_System->GetState();
    Guard guard(state.lock);
    if (m_Parent != nullptr)
        return kErrInvalidParam; // sub-sounds go with their container
    // Channels playing the sound (or one of its sub-sounds) end first.
    for (Channel* channel : std::vector<Channel*>(state.playing))
    {
        const Sound* played = channel->m_Sound;
        if (played == this || (played && played->m_Parent == this))
            channel->stop();
    }
    state.sounds.erase(std::remove(state.sounds.begin(), state.sounds.end(), this), state.sounds.end());
    delete this;
    return kOk;
}
} // namespace AudioKit
