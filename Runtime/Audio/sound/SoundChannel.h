#pragma once
// The engine's wrapper of one kit voice. It exists before the kit channel does: values set
// meanwhile wait in a parameter buffer and are applied in one pass when the channel is
// bound. It destroys itself when the kit reports that the channel ended.
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Audio/sound/SoundWeakPtr.h"

class AudioSource;
class SoundChannelInstance;

// A weak handle to a channel wrapper: reads null once the channel has ended.
class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(SoundWeakShared<SoundChannelInstance>* shared);
    SoundChannel(const SoundChannel& other);
    SoundChannel& operator=(const SoundChannel& other);
    ~SoundChannel();

    SoundChannelInstance* operator->() const;
    SoundChannelInstance* Get() const { return m_Shared ? m_Shared->target : nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    bool operator==(const SoundChannel& other) const { return Get() == other.Get(); }
    void Release() { *this = SoundChannel(); }

private:
    SoundWeakShared<SoundChannelInstance>* m_Shared = nullptr;
};

class SoundChannelSharedDefs
{
public:
    virtual ~SoundChannelSharedDefs() {}
};

class SoundChannelInstance : public SoundChannelSharedDefs
{
public:
    // Pending marks of the parameter buffer.
    enum : unsigned
    {
        kPos = 1u << 0,
        kVel = 1u << 1,
        kOrientation = 1u << 2,
        kConeInside = 1u << 3,
        kConeOutside = 1u << 4,
        kConeVolume = 1u << 5,
        kDoppler = 1u << 6,
        kMinDist = 1u << 7,
        kMaxDist = 1u << 8,
        kPanLevel = 1u << 9,
        kSpread = 1u << 10,
        kGroup = 1u << 12,
        kDelayHiBase = 13,
        kDelayLoBase = 17,
        kPan = 1u << 21,
        kPositionPCM = 1u << 22,
        kPriority = 1u << 24,
        kReverb = 1u << 25,
        kMute = 1u << 26,
        kLoop = 1u << 27,
        kAnyPending = 1u << 28,
    };

    struct ParameterBuffer
    {
        AudioKit::Vector pos, vel, orientation;
        float insideconeangle, outsideconeangle, outsidevolume, dopplerlevel, minDist, maxDist, panlevel, spread;
        AudioKit::ChannelGroup* group;
        unsigned delayhi[4], delaylo[4];
        float pan;
        unsigned position_pcm;
        int priority;
        AudioKit::ReverbChannelProperties reverbproperties;
        bool mute, loop;
        unsigned pending;

        void Apply(AudioKit::Channel* channel);
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    ~SoundChannelInstance() override;

    SoundChannel GetHandle();
    void SetFMODChannel(AudioKit::Channel* channel);
    AudioKit::Channel* GetFMODChannel() const { return m_FMODChannel; }
    void ApplyBufferedParameters();

    AudioKit::Result set3DAttributes(const AudioKit::Vector* pos, const AudioKit::Vector* vel);
    AudioKit::Result set3DConeOrientation(const AudioKit::Vector* orientation);
    AudioKit::Result set3DConeSettings(float inside, float outside, float outsideVolume);
    AudioKit::Result set3DDopplerLevel(float level);
    AudioKit::Result set3DMinMaxDistance(float minDistance, float maxDistance);
    AudioKit::Result set3DPanLevel(float level);
    AudioKit::Result set3DSpread(float spread);
    AudioKit::Result setChannelGroup(AudioKit::ChannelGroup* group);
    AudioKit::Result setDelay(AudioKit::DelayType type, unsigned hi, unsigned lo);
    AudioKit::Result getDelay(AudioKit::DelayType type, unsigned* hi, unsigned* lo);
    AudioKit::Result setPan(float pan);
    AudioKit::Result SetPositionPCM(unsigned position);
    AudioKit::Result setPriority(int priority);
    AudioKit::Result setReverbProperties(const AudioKit::ReverbChannelProperties* props);
    AudioKit::Result getReverbProperties(AudioKit::ReverbChannelProperties* props);
    AudioKit::Result setMute(bool mute);
    AudioKit::Result SetLoop(bool loop);
    AudioKit::Result isPlaying(bool* playing);

    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();
    void Stop();
    void Update();

    static AudioKit::Result FMODChannelCallback(AudioKit::Channel* channel, AudioKit::ChannelCallbackType type,
                                                void* data1, void* data2);

    ParameterBuffer m_Buffer;
    SoundUserDataGeneric m_UserData;
    AudioKit::Channel* m_FMODChannel = nullptr;
    SoundHandle m_Sound;
    AudioListNode<SoundChannelInstance> m_SoundChannelsNode;
    AudioListNode<SoundChannelInstance> m_QueuedNode;
    AudioListNode<SoundChannelInstance> m_ManagerNode;
    float m_SourceVolume = 1.0f;
    float m_OneShotVolume = 1.0f;
    float m_Pitch = 1.0f;
    float m_BaseFrequency = 1.0f;
    bool m_Paused;
    bool m_StopRequested = false;
    AudioSource* m_AudioSource = nullptr;
    bool m_IsOneShot = false;

private:
    SoundWeakShared<SoundChannelInstance>* m_Shared;
};
