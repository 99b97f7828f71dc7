#pragma once
// The project's audio settings and the owner of the audio kit's system and the engine's
// fixed tree of channel groups; starts, drives, pauses and restarts the kit.
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Math/Vector3.h"

class AudioClip;
class AudioMixer;
class AudioScriptCallLock;
class AudioSource;
class AudioListener;
class SoundManager;
class WWW;

class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)
public:
    explicit AudioManager(MemoryLabel label);
    ~AudioManager() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void CheckConsistency() override;
    void AfterLoad(AfterLoadMode mode) override;
    void CleanupBeforeDelete() override;

    bool InitializeAudioSystem();
    void ShutdownAudioSystem();
    void ResetAudioSystem();
    // 1 for success; otherwise logs prefix + the kit's text, keeps them and answers 0.
    int CheckResult(AudioKit::Result result, const char* prefix);

    void Update();
    void FixedUpdate();
    bool IsPaused(bool ignoreListenerPause) const;
    void SetGlobalPause(bool pause);
    void SetListenerPause(bool pause);
    uint64_t GetDSPClock() const;
    void ScheduleSource(AudioSource* source, double time);
    void AddPlayingSource(AudioSource* source);
    void RemoveSource(AudioSource* source);
    void RemoveScheduledSource(AudioSource* source);
    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    // The first listener's last position; false without a listener.
    bool GetActiveListenerPosition(Vector3f* position) const;
    void UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up, const Vector3f& forward);
    void InvokeConfigurationChanged();
    void RequestConfigurationChangedNotice() { m_ConfigurationChangePending = true; }

    AudioKit::System* GetFMODSystem() const { return m_System; }
    AudioKit::ChannelGroup* GetChannelGroup_Master() const { return m_Master; }
    AudioKit::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_FXIgnoreVolume; }
    AudioKit::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_FXUseVolume; }
    AudioKit::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_NoFXIgnoreVolume; }
    AudioKit::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_NoFXUseVolume; }
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    // Made on first use, kept until the manager goes.
    AudioScriptCallLock& GetScriptCallLock();
    // Kit sounds of downloaded and movie clips; null when the kit refused, its error text
    // and code kept (not logged).
    AudioKit::Sound* CreateFMODSoundFromDownload(WWW* download, int type, int format, int frequency, int channels,
                                                 bool stream, bool compressed);
    AudioKit::Sound* CreateFMODSoundFromMovie(AudioClip* clip);
    // Mixers updated each frame and released with the audio system; the mixer assets that
    // would register here are not part of this player, so only tests do.
    void AddMixer(AudioMixer* mixer);
    void RemoveMixer(AudioMixer* mixer);
    // Each playing source reassigns its channel groups, then each mixer its routing (a muted
    // mixer group hands out another channel group).
    void RerouteAllSources();
    bool IsAudioDisabled() const { return m_DisableAudio; }
    uint64_t GetPausedTotal() const { return m_PausedTotal; }
    const std::string& GetLastErrorString() const { return m_LastErrorString; }
    int GetLastErrorCode() const { return m_LastErrorCode; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    int GetActiveRealVoiceCount() const { return m_ActiveRealVoiceCount; }
    bool IsDeviceChangePending() const { return m_DeviceWasChanged; }
    void RequestReset() { m_ResetRequested = true; }
    // The kit selected the new default device.
    void OnDeviceListChanged() { m_ConfigurationChangePending = m_DeviceWasChanged = true; }

    // Stored settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_DopplerFactor = 1.0f;
    int m_DefaultSpeakerMode = 2;
    int m_SampleRate = 0;
    int m_DSPBufferSize = 0;
    int m_VirtualVoiceCount = 512;
    int m_RealVoiceCount = 32;
    bool m_DisableAudio = false;

    // Registries.
    AudioList<AudioSource> m_PlayingSources;
    AudioList<AudioSource> m_ScheduledSources;
    AudioList<AudioListener> m_Listeners;

private:
    AudioKit::Sound* CreateSoundKeepingError(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo* exinfo);
    bool InitializeOutput();
    void ProcessScheduledSources();
    void UpdatePausedClock();

    float m_CurrentVolume = 1.0f;
    bool m_GlobalPause = false;
    bool m_ListenerPause = false;
    AudioKit::System* m_System = nullptr;
    AudioKit::ChannelGroup* m_Master = nullptr;
    AudioKit::ChannelGroup* m_FXIgnoreVolume = nullptr;
    AudioKit::ChannelGroup* m_FXUseVolume = nullptr;
    AudioKit::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    AudioKit::ChannelGroup* m_NoFXUseVolume = nullptr;
    AudioKit::DSP* m_MasterDSP = nullptr;
    unsigned m_DriverCaps = 0;
    int m_DriverSpeakerMode = 2;
    int m_ActiveSpeakerMode = 2;
    int m_ActiveSampleRate = 0;
    int m_ActiveDSPBufferSize = 0;
    int m_ActiveVirtualVoiceCount = 512;
    int m_ActiveRealVoiceCount = 32;
    std::string m_LastErrorString;
    int m_LastErrorCode = 0;
    uint64_t m_PausedTotal = 0;
    uint64_t m_PauseStart = 0;
    SoundManager* m_SoundManager = nullptr;
    AudioScriptCallLock* m_ScriptCallLock = nullptr;
    std::vector<AudioMixer*> m_Mixers;
    bool m_ConfigurationChangePending = false;
    bool m_DeviceWasChanged = false;
    bool m_ResetRequested = false;
    int m_ConfigurationNoticeDepth = 0;
    bool m_ProfilerUsed = false;
    uint32_t m_InitFlags = 0;
};

template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", 0x800);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
    transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Align();
}

AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();

// The script side's notice of a configuration change (AudioSettings'
// InvokeOnAudioConfigurationChanged); installed by the script host, absent in plain runs.
typedef void (*AudioConfigurationChangedInvoker)(bool deviceWasChanged);
void SetAudioConfigurationChangedInvoker(AudioConfigurationChangedInvoker invoker);
