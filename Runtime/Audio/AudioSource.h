#pragma once
// The component that plays clips: one main channel, one-shot channels, a private pair of
// channel groups through which its sound reaches the manager's output groups, 3D updates
// and the engine's own roll-off.
#include <cstdint>
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/mixer/AudioMixerConstant.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Math/AnimationCurve.h"

class AudioClip;
class AudioMixer;

class AudioSource : public AudioBehaviour
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)
public:
    enum
    {
        kVersion = 4
    };
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    explicit AudioSource(MemoryLabel label);
    ~AudioSource() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(AfterLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    void Update() override;
    void FixedUpdate() override;

    void Play(double time);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Cleanup();
    void OnChannelEnded(SoundChannelInstance* channel);
    void UpdatePauseState();
    void ShiftScheduledTimes(uint64_t ticks);
    void SetScheduledStart(uint64_t start);
    void ApplyParameters();
    void CreateChannelGroups();
    void AssignChannelGroups();
    // The effect units of the game object's components in order (script filters made on
    // demand when `create` is set); true when there is any.
    bool GetFilterUnits(std::vector<AudioKit::DSP*>& units, bool create) const;
    // Every filter unit but the one played as generator goes into the wet group's chain.
    void ApplyFilters();
    static void InitializeClass();
    void UpdateChannels();
    bool UpdateChannel(SoundChannel& channel, const Vector3f& velocity);
    float GetRolloffGain(float distance) const;

    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetInsideConeAngle(float angle);
    void SetOutsideConeAngle(float angle);
    void SetOutsideConeVolume(float volume);
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    // The mixer group the source plays into (null mixer: the listener's groups by the
    // bypass and ignore flags); applied at once.
    void SetOutputAudioMixerGroup(AudioMixer* mixer, const AudioMixerConstant::GroupIdentifier* group);
    AudioMixer* GetOutputAudioMixer() const { return m_OutputMixer; }
    bool IsPlayingNow() const;
    const SoundChannel& GetMainChannel() const { return m_Channel; }
    int GetOneShotCount() const { return int(m_OneShots.size()); }
    bool IsInPlayingList() const { return m_PlayingNode.IsLinked(); }
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    AudioKit::DSP* GetPlayingDSP() const { return m_PlayingDSP; }

    // The stored layout of version 1 gave a roll-off factor: rebuilds the roll-off curve
    // from it (mode becomes custom).
    void ConvertVersion1Rolloff(float minVolume, float maxVolume, float rolloffFactor);
    void SetConvertedFromOldData(bool converted) { m_ConvertedFromOldData = converted; }

    // Stored fields.
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_PlayOnAwake = true;
    bool m_Loop = false;
    bool m_Mute = false;
    int m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_ReverbZoneMixCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_RolloffCustomCurve;

    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    AudioListNode<AudioSource> m_PlayingNode;
    AudioListNode<AudioSource> m_ScheduledNode;
    double m_ScheduledTime = 0.0;

private:
    // Audio on, source active and enabled (else warns), channel groups made: ready to start.
    bool PrepareToPlay();
    // Without a clip the first custom filter of the game object generates the sound.
    void PlayFilterAsGenerator();
    void ForEachChannel(void (*apply)(SoundChannelInstance&, const AudioSource&));
    void UpdateChannelsWith(const Vector3f& velocity);
    Vector3f PassVelocity();

    PPtr<AudioClip> m_AudioClip;
    SoundChannel m_Channel;
    std::vector<SoundChannel> m_OneShots;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    AudioKit::DSP* m_PlayingDSP = nullptr;
    bool m_HasScheduledStart = false;
    bool m_HasScheduledEnd = false;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    uint64_t m_PauseStart = 0;
    int m_StartSamplePosition = 0;
    bool m_Paused = true;
    bool m_ConvertedFromOldData = false;
    float m_InsideConeAngle = 360.0f;
    float m_OutsideConeAngle = 360.0f;
    float m_OutsideConeVolume = 1.0f;
    AudioMixer* m_OutputMixer = nullptr;
    uint8_t m_OutputMixerGroup[16] = {};
};

template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    if (transfer.IsReading() && !transfer.IsCurrentVersion())
        m_ConvertedFromOldData = true;
    if (transfer.IsOldVersion(1))
    {
        // The first layout stored a roll-off factor and volume bounds instead of a curve.
        float minVolume = 0.0f, maxVolume = 1.0f, rolloffFactor = 0.1f;
        transfer.Transfer(m_AudioClip, "m_audioClip");
        transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake");
        transfer.Transfer(m_Volume, "m_Volume");
        transfer.Transfer(m_Pitch, "m_Pitch");
        transfer.Transfer(minVolume, "m_MinVolume");
        transfer.Transfer(maxVolume, "m_MaxVolume");
        transfer.Transfer(rolloffFactor, "m_RolloffFactor");
        transfer.Transfer(m_Loop, "Loop");
        ConvertVersion1Rolloff(minVolume, maxVolume, rolloffFactor);
        return;
    }
    PPtr<Object> mixerGroup;
    transfer.Transfer(mixerGroup, "OutputAudioMixerGroup");
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 0x800);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    int32_t rolloffMode = m_RolloffMode;
    transfer.Transfer(rolloffMode, "rolloffMode");
    m_RolloffMode = rolloffMode;
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
    transfer.Transfer(m_ReverbZoneMixCustomCurve, "reverbZoneMixCustomCurve");
    // The second layout keyed its curves by distance; now they run over fractions of the
    // maximum distance.
    if (transfer.IsOldVersion(2) && m_MaxDistance != 0.0f)
    {
        const float factor = 1.0f / m_MaxDistance;
        m_RolloffCustomCurve.ScaleTime(factor);
        m_PanLevelCustomCurve.ScaleTime(factor);
        m_SpreadCustomCurve.ScaleTime(factor);
    }
}

// The kit's 3D roll-off callback: the owning source's gain by distance, else 1.
float SourceRolloffCallback(AudioKit::Channel* channel, float distance);
