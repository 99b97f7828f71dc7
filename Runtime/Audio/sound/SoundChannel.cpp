#include "Runtime/Audio/sound/SoundChannel.h"
#include <algorithm>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/sound/AudioMainThread.h"
#include "Runtime/Audio/sound/SoundManager.h"

namespace
{
const char kPath[] = "Runtime/Audio/sound/SoundChannel";
}

#define CHANNEL_CHECK(CALL) ReportKitResult((CALL), kPath, __LINE__, #CALL)
#define MAIN_THREAD_OR(SIGNATURE, RESULT)                                                                     \
    if (!CheckAudioMainThread(SIGNATURE))                                                                    \
    return RESULT

SoundChannel::SoundChannel(SoundWeakShared<SoundChannelInstance>* shared) : m_Shared(shared)
{
    if (m_Shared)
        m_Shared->Retain();
}

SoundChannel::SoundChannel(const SoundChannel& other) : m_Shared(other.m_Shared)
{
    if (m_Shared)
        m_Shared->Retain();
}

SoundChannel& SoundChannel::operator=(const SoundChannel& other)
{
    if (other.m_Shared)
        other.m_Shared->Retain();
    if (m_Shared)
        m_Shared->Release();
    m_Shared = other.m_Shared;
    return *this;
}

SoundChannel::~SoundChannel()
{
    if (m_Shared)
        m_Shared->Release();
}

SoundChannelInstance* SoundChannel::operator->() const
{
    MAIN_THREAD_OR("SoundChannelInstance *SoundChannel::operator->() const", nullptr);
    return Get();
}

SoundChannelInstance::SoundChannelInstance(const SoundHandle& sound, bool paused)
    : m_Buffer(), m_Sound(sound), m_SoundChannelsNode(this), m_QueuedNode(this), m_ManagerNode(this),
      m_Paused(paused), m_Shared(new SoundWeakShared<SoundChannelInstance>())
{
    m_UserData = {SoundChannelInstanceTag(), this, kSoundChannelInstanceUserDataText};
    m_Shared->target = this;
    if (SoundManager* manager = GetSoundManager())
        manager->Channels().push_back(m_ManagerNode);
}

SoundChannelInstance::~SoundChannelInstance()
{
    if (m_AudioSource)
        m_AudioSource->OnChannelEnded(this);
    m_SoundChannelsNode.Unlink();
    m_QueuedNode.Unlink();
    m_ManagerNode.Unlink();
    m_Shared->target = nullptr;
    m_Shared->Release();
    m_Sound.Release();
}

SoundChannel SoundChannelInstance::GetHandle() { return SoundChannel(m_Shared); }

void SoundChannelInstance::SetFMODChannel(AudioKit::Channel* channel)
{
    MAIN_THREAD_OR("void SoundChannelInstance::SetFMODChannel(FMOD::Channel *)", );
    m_FMODChannel = channel;
    if (channel == nullptr)
        return;
    CHANNEL_CHECK(channel->setUserData(&m_UserData));
    CHANNEL_CHECK(channel->setCallback(&SoundChannelInstance::FMODChannelCallback));
    CHANNEL_CHECK(channel->getFrequency(&m_BaseFrequency));
    ApplyBufferedParameters();
}

void SoundChannelInstance::ApplyBufferedParameters()
{
    MAIN_THREAD_OR("void SoundChannelInstance::ApplyBufferedParameters()", );
    if (m_FMODChannel == nullptr)
        return;
    m_Buffer.Apply(m_FMODChannel);
    UpdateVolume();
    UpdatePitch();
    UpdatePauseState();
}

void SoundChannelInstance::ParameterBuffer::Apply(AudioKit::Channel* channel)
{
    if (!(pending & kAnyPending))
        return;
    pending &= ~kAnyPending;
    auto take = [this](unsigned bits) {
        const bool was = (pending & bits) != 0;
        pending &= ~bits;
        return was;
    };
    if (take(kMute))
        CHANNEL_CHECK(channel->setMute(mute));
    if (take(kLoop))
        channel->setMode(loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff);
    if (take(kPositionPCM))
        CHANNEL_CHECK(channel->setPosition(position_pcm, AudioKit::kTimeUnitPCM));
    if (take(kGroup))
        CHANNEL_CHECK(channel->setChannelGroup(group));
    if (take(kPriority))
        CHANNEL_CHECK(channel->setPriority(priority));
    if (take(kReverb))
        CHANNEL_CHECK(channel->setReverbProperties(&reverbproperties));
    for (int type = AudioKit::kDelayDSPClockStart; type <= AudioKit::kDelayDSPClockPause; ++type)
        if (take(1u << (kDelayHiBase + type) | 1u << (kDelayLoBase + type)))
            CHANNEL_CHECK(channel->setDelay(AudioKit::DelayType(type), delayhi[type], delaylo[type]));
    if (take(kPan))
        CHANNEL_CHECK(channel->setPan(pan));
    // A buffered velocity also goes alone, without a pending position.
    const bool hasPos = (pending & kPos) != 0, hasVel = (pending & kVel) != 0;
    if (take(kPos | kVel) && (hasPos || hasVel))
        CHANNEL_CHECK(channel->set3DAttributes(hasPos ? &pos : nullptr, hasVel ? &vel : nullptr));
    if (take(kOrientation))
        CHANNEL_CHECK(channel->set3DConeOrientation(&orientation));
    if (take(kConeInside | kConeOutside | kConeVolume))
        CHANNEL_CHECK(channel->set3DConeSettings(insideconeangle, outsideconeangle, outsidevolume));
    if (take(kDoppler))
        CHANNEL_CHECK(channel->set3DDopplerLevel(dopplerlevel));
    if (take(kMinDist | kMaxDist))
        CHANNEL_CHECK(channel->set3DMinMaxDistance(minDist, maxDist));
    if (take(kPanLevel))
        CHANNEL_CHECK(channel->set3DPanLevel(panlevel));
    if (take(kSpread))
        CHANNEL_CHECK(channel->set3DSpread(spread));
    // A delay of type 0 is kept but never applied.
    pending &= ~(1u << kDelayHiBase | 1u << kDelayLoBase);
}

// Stores, then either marks the parameter pending or makes the kit call at once.
#define BUFFERED_SET(SIGNATURE, BITS, STORE, CALL)                                                            \
    MAIN_THREAD_OR(SIGNATURE, AudioKit::kErrInvalidHandle);                                                  \
    STORE;                                                                                                   \
    if (m_FMODChannel == nullptr)                                                                            \
    {                                                                                                        \
        m_Buffer.pending |= (BITS) | kAnyPending;                                                            \
        return AudioKit::kOk;                                                                                \
    }                                                                                                        \
    m_Buffer.pending &= ~(BITS);                                                                             \
    return CHANNEL_CHECK(CALL)

AudioKit::Result SoundChannelInstance::set3DAttributes(const AudioKit::Vector* pos, const AudioKit::Vector* vel)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DAttributes(const FMOD_VECTOR *, const FMOD_VECTOR *)",
                   AudioKit::kErrInvalidHandle);
    if (pos)
        m_Buffer.pos = *pos;
    if (vel)
        m_Buffer.vel = *vel;
    const unsigned bits = (pos ? kPos : 0u) | (vel ? kVel : 0u);
    if (m_FMODChannel == nullptr)
    {
        if (bits)
            m_Buffer.pending |= bits | kAnyPending;
        return AudioKit::kOk;
    }
    m_Buffer.pending &= ~bits;
    return CHANNEL_CHECK(m_FMODChannel->set3DAttributes(pos, vel));
}

AudioKit::Result SoundChannelInstance::set3DConeOrientation(const AudioKit::Vector* orientation)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::set3DConeOrientation(FMOD_VECTOR *)", AudioKit::kErrInvalidHandle);
    if (orientation == nullptr)
        return AudioKit::kOk;
    m_Buffer.orientation = *orientation;
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.pending |= kOrientation | kAnyPending;
        return AudioKit::kOk;
    }
    m_Buffer.pending &= ~kOrientation;
    return CHANNEL_CHECK(m_FMODChannel->set3DConeOrientation(orientation));
}

AudioKit::Result SoundChannelInstance::set3DConeSettings(float inside, float outside, float outsideVolume)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::set3DConeSettings(float, float, float)",
                 kConeInside | kConeOutside | kConeVolume,
                 (m_Buffer.insideconeangle = inside, m_Buffer.outsideconeangle = outside,
                  m_Buffer.outsidevolume = outsideVolume),
                 m_FMODChannel->set3DConeSettings(inside, outside, outsideVolume));
}

AudioKit::Result SoundChannelInstance::set3DDopplerLevel(float level)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::set3DDopplerLevel(float)", kDoppler, m_Buffer.dopplerlevel = level,
                 m_FMODChannel->set3DDopplerLevel(level));
}

AudioKit::Result SoundChannelInstance::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::set3DMinMaxDistance(float, float)", kMinDist | kMaxDist,
                 (m_Buffer.minDist = minDistance, m_Buffer.maxDist = maxDistance),
                 m_FMODChannel->set3DMinMaxDistance(minDistance, maxDistance));
}

AudioKit::Result SoundChannelInstance::set3DPanLevel(float level)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::set3DPanLevel(float)", kPanLevel, m_Buffer.panlevel = level,
                 m_FMODChannel->set3DPanLevel(std::clamp(level, 0.0f, 1.0f)));
}

AudioKit::Result SoundChannelInstance::set3DSpread(float spread)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::set3DSpread(float)", kSpread, m_Buffer.spread = spread,
                 m_FMODChannel->set3DSpread(spread));
}

AudioKit::Result SoundChannelInstance::setChannelGroup(AudioKit::ChannelGroup* group)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::setChannelGroup(FMOD::ChannelGroup *)", kGroup,
                 m_Buffer.group = group, m_FMODChannel->setChannelGroup(group));
}

AudioKit::Result SoundChannelInstance::setDelay(AudioKit::DelayType type, unsigned hi, unsigned lo)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setDelay(FMOD_DELAYTYPE, unsigned int, unsigned int)",
                   AudioKit::kErrInvalidHandle);
    if (type < 0 || type > 3)
        return AudioKit::kErrInvalidParam;
    m_Buffer.delayhi[type] = hi;
    m_Buffer.delaylo[type] = lo;
    const unsigned bits = 1u << (unsigned(kDelayHiBase) + unsigned(type)) | 1u << (unsigned(kDelayLoBase) + unsigned(type));
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.pending |= bits | kAnyPending;
        return AudioKit::kOk;
    }
    m_Buffer.pending &= ~bits;
    return CHANNEL_CHECK(m_FMODChannel->setDelay(type, hi, lo));
}

AudioKit::Result SoundChannelInstance::getDelay(AudioKit::DelayType type, unsigned* hi, unsigned* lo)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::getDelay(FMOD_DELAYTYPE, unsigned int *, unsigned int *)",
                   AudioKit::kErrInvalidHandle);
    if (type < 0 || type > 3)
        return AudioKit::kErrInvalidParam;
    if (hi)
        *hi = m_Buffer.delayhi[type];
    if (lo)
        *lo = m_Buffer.delaylo[type];
    return AudioKit::kOk;
}

AudioKit::Result SoundChannelInstance::setPan(float pan)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::setPan(float)", kPan, m_Buffer.pan = pan, m_FMODChannel->setPan(pan));
}

AudioKit::Result SoundChannelInstance::SetPositionPCM(unsigned position)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::SetPositionPCM(unsigned int)", AudioKit::kErrInvalidHandle);
    m_Buffer.position_pcm = position;
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.pending |= kPositionPCM | kAnyPending;
        return AudioKit::kOk;
    }
    m_Buffer.pending &= ~kPositionPCM;
    const AudioKit::Result result = m_FMODChannel->setPosition(position, AudioKit::kTimeUnitPCM);
    if (result == AudioKit::kErrNotReady)
    {
        // Retried by every update until the kit takes it.
        m_Buffer.pending |= kPositionPCM | kAnyPending;
        return AudioKit::kOk;
    }
    // Any other failure is reported to the caller as well as logged.
    return ReportKitResult(result, kPath, __LINE__, "m_FMODChannel->setPosition(position, FMOD_TIMEUNIT_PCM)");
}

AudioKit::Result SoundChannelInstance::setPriority(int priority)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::setPriority(int)", kPriority, m_Buffer.priority = priority,
                 m_FMODChannel->setPriority(priority));
}

AudioKit::Result SoundChannelInstance::setReverbProperties(const AudioKit::ReverbChannelProperties* props)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES *)",
                   AudioKit::kErrInvalidHandle);
    if (props == nullptr)
        return AudioKit::kOk;
    m_Buffer.reverbproperties = *props;
    if (m_FMODChannel == nullptr)
    {
        m_Buffer.pending |= kReverb | kAnyPending;
        return AudioKit::kOk;
    }
    m_Buffer.pending &= ~kReverb;
    return CHANNEL_CHECK(m_FMODChannel->setReverbProperties(props));
}

AudioKit::Result SoundChannelInstance::getReverbProperties(AudioKit::ReverbChannelProperties* props)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES *)",
                   AudioKit::kErrInvalidHandle);
    if (props == nullptr)
        return AudioKit::kOk;
    *props = m_Buffer.reverbproperties;
    if (m_FMODChannel == nullptr)
        return AudioKit::kOk;
    return CHANNEL_CHECK(m_FMODChannel->getReverbProperties(props));
}

AudioKit::Result SoundChannelInstance::setMute(bool mute)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::setMute(bool)", kMute, m_Buffer.mute = mute,
                 m_FMODChannel->setMute(mute));
}

AudioKit::Result SoundChannelInstance::SetLoop(bool loop)
{
    BUFFERED_SET("FMOD_RESULT SoundChannelInstance::SetLoop(bool)", kLoop, m_Buffer.loop = loop,
                 m_FMODChannel->setMode(loop ? AudioKit::kModeLoopNormal : AudioKit::kModeLoopOff));
}

AudioKit::Result SoundChannelInstance::isPlaying(bool* playing)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundChannelInstance::isPlaying(bool *)", AudioKit::kErrInvalidHandle);
    if (m_FMODChannel == nullptr)
    {
        if (playing)
            *playing = false;
        return AudioKit::kOk;
    }
    return CHANNEL_CHECK(m_FMODChannel->isPlaying(playing));
}

void SoundChannelInstance::UpdateVolume()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdateVolume()", );
    if (m_FMODChannel == nullptr)
        return;
    const float mixVolume = m_IsOneShot ? m_SourceVolume * m_OneShotVolume : m_SourceVolume;
    CHANNEL_CHECK(m_FMODChannel->setVolume(mixVolume));
}

void SoundChannelInstance::UpdatePitch()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdatePitch()", );
    if (m_FMODChannel == nullptr)
        return;
    CHANNEL_CHECK(m_FMODChannel->setFrequency(m_Pitch * m_BaseFrequency));
}

void SoundChannelInstance::UpdatePauseState()
{
    MAIN_THREAD_OR("void SoundChannelInstance::UpdatePauseState()", );
    if (m_FMODChannel == nullptr)
        return;
    CHANNEL_CHECK(m_FMODChannel->setPaused(m_Paused));
}

void SoundChannelInstance::Stop()
{
    MAIN_THREAD_OR("void SoundChannelInstance::Stop()", );
    if (m_QueuedNode.IsLinked())
        m_StopRequested = true;
    if (m_FMODChannel != nullptr)
        CHANNEL_CHECK(m_FMODChannel->stop()); // the end callback destroys this wrapper
}

void SoundChannelInstance::Update()
{
    MAIN_THREAD_OR("void SoundChannelInstance::Update()", );
    if (m_FMODChannel != nullptr && (m_Buffer.pending & kPositionPCM))
        if (m_FMODChannel->setPosition(m_Buffer.position_pcm, AudioKit::kTimeUnitPCM) == AudioKit::kOk)
            m_Buffer.pending &= ~kPositionPCM;
}

AudioKit::Result SoundChannelInstance::FMODChannelCallback(AudioKit::Channel* channel,
                                                           AudioKit::ChannelCallbackType type, void*, void*)
{
    void* userData = nullptr;
    if (CHANNEL_CHECK(channel->getUserData(&userData)) != AudioKit::kOk)
        return AudioKit::kOk;
    SoundChannelInstance* owner = static_cast<SoundChannelInstance*>(SoundUserDataOwner(userData, SoundChannelInstanceTag()));
    if (owner == nullptr || type != AudioKit::kChannelCallbackEnd)
        return AudioKit::kOk;
    CHANNEL_CHECK(channel->setUserData(nullptr));
    delete owner;
    return AudioKit::kOk;
}
