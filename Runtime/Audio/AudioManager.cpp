#include "Runtime/Audio/AudioManager.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDownloadHooks.h"
#include "Runtime/Audio/AudioHostClock.h"
#include "Runtime/Audio/AudioKitHooks.h"
#include "Runtime/Audio/AudioScriptCallLock.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(AudioManager)

namespace
{
const char kPath[] = "Runtime/Audio/AudioManager";
AudioConfigurationChangedInvoker gConfigurationInvoker = nullptr;

template <class T> T ClampValue(T value, T low, T high) { return value < low ? low : (value > high ? high : value); }
} // namespace

void SetAudioConfigurationChangedInvoker(AudioConfigurationChangedInvoker invoker) { gConfigurationInvoker = invoker; }

AudioHostClock& GetAudioHostClock()
{
    static AudioHostClock clock;
    return clock;
}

AudioManager& GetAudioManager() { return *static_cast<AudioManager*>(ManagerByIndex(kAudioManager)); }
AudioManager* GetAudioManagerPtr() { return static_cast<AudioManager*>(OptionalManagerByIndex(kAudioManager)); }

AudioManager::AudioManager(MemoryLabel label) : GlobalGameManager(label) {}

AudioManager::~AudioManager()
{
    delete m_ScriptCallLock;
    m_ScriptCallLock = nullptr;
    if (m_System)
    {
        ShutdownAudioSystem();
        m_System->release();
        m_System = nullptr;
    }
}

void AudioManager::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    m_Volume = m_Volume < 0.0f ? 0.0f : std::min(m_Volume, 1.0f);
    m_RolloffScale = m_RolloffScale < 0.0f ? 0.0f : std::min(m_RolloffScale, 10.0f);
    m_DopplerFactor = m_DopplerFactor < 0.0f ? 0.0f : std::min(m_DopplerFactor, 10.0f);
    m_DefaultSpeakerMode = ClampValue(m_DefaultSpeakerMode, 1, 7);
    m_SampleRate = ClampValue(m_SampleRate, 0, 96000);
    m_DSPBufferSize = ClampValue(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = m_VirtualVoiceCount < 1 ? 1 : (m_VirtualVoiceCount >= 4096 ? 4095 : m_VirtualVoiceCount);
    m_RealVoiceCount = ClampValue(m_RealVoiceCount, 1, 255);
}

void AudioManager::AfterLoad(AfterLoadMode mode)
{
    GlobalGameManager::AfterLoad(mode);
    if (m_DisableAudio)
        return;
    if (m_System == nullptr)
    {
        InitializeAudioSystem();
        m_ListenerPause = false;
        if (m_System == nullptr)
            return;
    }
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode || m_SampleRate != m_ActiveSampleRate ||
        m_DSPBufferSize != m_ActiveDSPBufferSize || m_VirtualVoiceCount != m_ActiveVirtualVoiceCount ||
        m_RealVoiceCount != m_ActiveRealVoiceCount)
    {
        ResetAudioSystem();
        if (m_System == nullptr)
            return;
    }
    m_CurrentVolume = m_Volume;
    if (m_FXUseVolume)
        AUDIO_KIT_CHECK(kPath, m_FXUseVolume->setVolume(m_CurrentVolume));
    if (m_NoFXUseVolume)
        AUDIO_KIT_CHECK(kPath, m_NoFXUseVolume->setVolume(m_CurrentVolume));
    AUDIO_KIT_CHECK(kPath, m_System->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale));
}

int AudioManager::CheckResult(AudioKit::Result result, const char* prefix)
{
    if (result == AudioKit::kOk)
        return 1;
    m_LastErrorString = AudioKit::ResultString(result);
    m_LastErrorCode = result;
    ErrorString((std::string(prefix) + m_LastErrorString).c_str());
    return 0;
}

bool AudioManager::InitializeOutput()
{
    int drivers = 0;
    if (!CheckResult(m_System->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 || m_DisableAudio)
        if (!CheckResult(m_System->setOutput(AudioKit::kOutputNoSound), "FMOD failed to initialize nosound device ... "))
            return false;
    int driver = 0;
    m_System->getDriver(&driver);
    if (!CheckResult(m_System->getDriverCaps(driver, &m_DriverCaps, nullptr, &m_DriverSpeakerMode),
                     "FMOD failed to get driver capabilities ... "))
        return false;
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    m_ActiveSampleRate = m_SampleRate;
    m_ActiveDSPBufferSize = m_DSPBufferSize;
    m_ActiveVirtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveRealVoiceCount = m_RealVoiceCount;
    if (m_DriverSpeakerMode < m_ActiveSpeakerMode && m_ActiveSpeakerMode != 7)
        m_ActiveSpeakerMode = m_DriverSpeakerMode;
    uint32_t flags = HasCommandLineArgument("fmodprofiler") ? uint32_t(AudioKit::kInitEnableProfile) : 0u;
    // The phone's audio-session category from the player settings; this host's kit has no
    // audio session and ignores it.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool overrideMusic = settings != nullptr && settings->GetOverrideIPodMusic();
    const bool recording = settings != nullptr && settings->GetPrepareIOSForRecording();
    unsigned char driverData[8] = {};
    driverData[0] = recording ? 4 : overrideMusic ? 2 : 1;
    driverData[2] = overrideMusic ? 0 : 1;
    if (m_System->setSpeakerMode(m_ActiveSpeakerMode) != AudioKit::kOk)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        if (!CheckResult(m_System->setSpeakerMode(2), "FMOD failed to set speaker mode ... "))
            return false;
    }
    if (m_ActiveDSPBufferSize != 0)
    {
        unsigned length = 0;
        int count = 0;
        if (!CheckResult(m_System->getDSPBufferSize(&length, &count), "FMOD failed to get DSP Buffer size ... "))
            return false;
        if (!CheckResult(m_System->setDSPBufferSize(unsigned(m_ActiveDSPBufferSize), count),
                         "FMOD failed to set DSP Buffer size ... "))
            return false;
    }
    int currentRate = 0;
    AudioKit::SoundFormat format = AudioKit::kSoundFormatNone;
    int resampler = 0;
    if (!CheckResult(m_System->getSoftwareFormat(&currentRate, &format, nullptr, nullptr, &resampler, nullptr),
                     "FMOD failed to get driver capabilities ... "))
        return false;
    AudioKit::Result result =
        m_System->setSoftwareFormat(m_ActiveSampleRate != 0 ? m_ActiveSampleRate : currentRate, format, 0, 8, resampler);
    if (result == AudioKit::kErrInvalidParam)
        result = m_System->setSoftwareFormat(currentRate, format, 0, 8, resampler);
    if (!CheckResult(result, "FMOD failed to get driver capabilities ... "))
        return false;
    m_System->setSoftwareChannels(m_ActiveRealVoiceCount);
    result = m_System->init(m_ActiveVirtualVoiceCount, flags, driverData);
    if (result == AudioKit::kErrNeedsHardware)
    {
        flags &= ~uint32_t(AudioKit::kInitEnableProfile);
        result = m_System->init(m_ActiveVirtualVoiceCount, flags, driverData);
    }
    if (result != AudioKit::kOk)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        m_System->setOutput(AudioKit::kOutputNoSound);
        result = m_System->init(m_ActiveVirtualVoiceCount, flags, driverData);
    }
    if (!CheckResult(result, "FMOD failed to initialize ... "))
        return false;
    m_ProfilerUsed = (flags & AudioKit::kInitEnableProfile) != 0;
    return true;
}

bool AudioManager::InitializeAudioSystem()
{
    if (m_DisableAudio)
        return false;
    const std::string debugLevel = GetFirstValueForArgument("fmoddebuglevel");
    (void)(debugLevel.empty() ? 0 : std::atoi(debugLevel.c_str())); // the kit has no debug output to level
    if (m_System == nullptr)
    {
        InstallAudioKitMemoryHooks();
        if (!CheckResult(AudioKit::System_Create(&m_System), "FMOD failed to initialize ... "))
            return false;
        InstallAudioKitFileHooks(*m_System);
    }
    if (!InitializeOutput())
        return false;
    if (!CheckResult(m_System->setStreamBufferSize(64000, AudioKit::kTimeUnitPCMBytes), "FMOD failed to initialize ... "))
        return false;
    if (!CheckResult(m_System->setCallback(&AudioDeviceListChanged), "FMOD failed to setup system callbacks ... "))
        return false;
    if (!CheckResult(m_System->set3DRolloffCallback(&SourceRolloffCallback), "FMOD failed to setup channel callbacks ... "))
        return false;
    if (!CheckResult(m_System->getMasterChannelGroup(&m_Master), "FMOD failed to setup channel groups ... "))
        return false;
    AudioHostClock& hostClock = GetAudioHostClock();
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    hostClock.sampleRate = rate;
    unsigned hi = 0, lo = 0;
    m_System->getDSPClock(&hi, &lo);
    hostClock.clock = uint64_t(hi) << 32 | lo;
    m_MasterDSP = CreateMasterDSP(*m_System);
    if (m_MasterDSP)
        AUDIO_KIT_CHECK(kPath, m_Master->addDSP(m_MasterDSP, nullptr));
    const char* names[4] = {"FX_IgnoreVol", "FX_UseVol", "NoFX_IgnoreVol", "NoFX_UseVol"};
    AudioKit::ChannelGroup** groups[4] = {&m_FXIgnoreVolume, &m_FXUseVolume, &m_NoFXIgnoreVolume, &m_NoFXUseVolume};
    for (int i = 0; i < 4; ++i)
        if (!CheckResult(m_System->createChannelGroup(names[i], groups[i]), "FMOD failed to setup channel groups ... "))
            return false;
    if (!CheckResult(m_Master->addGroup(m_FXIgnoreVolume), "FMOD failed to setup channel groups ... ") ||
        !CheckResult(m_FXIgnoreVolume->addGroup(m_FXUseVolume), "FMOD failed to setup channel groups ... ") ||
        !CheckResult(m_Master->addGroup(m_NoFXIgnoreVolume), "FMOD failed to setup channel groups ... ") ||
        !CheckResult(m_NoFXIgnoreVolume->addGroup(m_NoFXUseVolume), "FMOD failed to setup channel groups ... "))
        return false;
    RerouteReverbUnits(*m_System);
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    m_ActiveSampleRate = m_SampleRate;
    m_ActiveDSPBufferSize = m_DSPBufferSize;
    m_ActiveVirtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveRealVoiceCount = m_RealVoiceCount;
    m_SoundManager = new SoundManager(m_System);
    return true;
}

void AudioManager::ShutdownAudioSystem()
{
    if (m_System == nullptr)
        return;
    SaveAndReleaseScriptFilterUnits();
    // Stopped and idle sources hold channel groups too; the kit frees them all on close.
    CleanupAllSources();
    for (AudioMixer* mixer : m_Mixers)
        mixer->Release();
    for (AudioKit::ChannelGroup** group : {&m_FXIgnoreVolume, &m_NoFXIgnoreVolume, &m_FXUseVolume, &m_NoFXUseVolume})
    {
        if (*group)
            (*group)->release();
        *group = nullptr;
    }
    m_Master = nullptr;
    ReleaseAllClipSounds();
    delete m_SoundManager;
    m_SoundManager = nullptr;
    if (m_MasterDSP)
        m_MasterDSP->release();
    m_MasterDSP = nullptr;
    m_System->close();
}

void AudioManager::ResetAudioSystem()
{
    if (m_System == nullptr)
        return;
    ShutdownAudioSystem();
    InitializeAudioSystem();
    ReloadAllClips();
    ReapplyAllSources();
    for (AudioListNode<AudioListener>* node = m_Listeners.begin(); node != m_Listeners.end(); node = node->next)
        node->owner->ApplyFilters();
    RestoreScriptFilterBypassStates();
    m_ConfigurationChangePending = true;
    InvokeConfigurationChanged();
}

void AudioManager::CleanupBeforeDelete()
{
    m_PlayingSources.clear();
    m_ScheduledSources.clear();
    m_Listeners.clear();
    if (m_System)
    {
        ShutdownAudioSystem();
        m_System->release();
        m_System = nullptr;
    }
    GlobalGameManager::CleanupBeforeDelete();
}

void AudioManager::Update()
{
    if (m_System == nullptr)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    for (AudioMixer* mixer : std::vector<AudioMixer*>(m_Mixers))
        mixer->Update(time ? time->GetDeltaTime() : 0.0f);
    ProcessScheduledSources();
    for (AudioListNode<AudioListener>* node = m_Listeners.begin(); node != m_Listeners.end();)
    {
        AudioListNode<AudioListener>* next = node->next;
        node->owner->Update();
        node = next;
    }
    for (AudioListNode<AudioSource>* node = m_PlayingSources.begin(); node != m_PlayingSources.end();)
    {
        AudioListNode<AudioSource>* next = node->next;
        node->owner->Update();
        node = next;
    }
    AudioHostClock& hostClock = GetAudioHostClock();
    int rate = 0;
    m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    hostClock.sampleRate = rate;
    const bool playerPaused = GetPlayerPause() != kPlayerRunning;
    hostClock.status = (hostClock.status & ~3u) | AudioHostClock::kRunning | (playerPaused ? AudioHostClock::kPlayerPaused : 0u);
    // Headless outputs mix the frame's own time: game time and the sound heard keep pace, so a
    // one-shot ended after its clip's length of game time has been heard whole.
    if (time != nullptr)
        m_System->setUpdateTime(time->GetUnscaledDeltaTime());
    m_System->update();
    if (m_ResetRequested)
    {
        m_ResetRequested = false;
        ResetAudioSystem();
    }
    InvokeConfigurationChanged();
}

void AudioManager::FixedUpdate()
{
    if (m_System == nullptr)
        return;
    for (AudioListNode<AudioListener>* node = m_Listeners.begin(); node != m_Listeners.end(); node = node->next)
        node->owner->FixedUpdate();
    for (AudioListNode<AudioSource>* node = m_PlayingSources.begin(); node != m_PlayingSources.end(); node = node->next)
        node->owner->FixedUpdate();
}

bool AudioManager::IsPaused(bool ignoreListenerPause) const
{
    return m_GlobalPause || (!ignoreListenerPause && m_ListenerPause);
}

void AudioManager::SetGlobalPause(bool pause)
{
    if (pause == m_GlobalPause)
        return;
    m_GlobalPause = pause;
    UpdatePausedClock();
}

void AudioManager::SetListenerPause(bool pause)
{
    if (pause == m_ListenerPause)
        return;
    m_ListenerPause = pause;
    UpdatePausedClock();
}

uint64_t AudioManager::GetDSPClock() const
{
    if (m_System == nullptr)
        return 0;
    unsigned hi = 0, lo = 0;
    m_System->getDSPClock(&hi, &lo);
    return uint64_t(hi) << 32 | lo;
}

void AudioManager::UpdatePausedClock()
{
    if (m_System == nullptr)
        return;
    const uint64_t now = GetDSPClock();
    if ((m_GlobalPause || m_ListenerPause) && m_PauseStart == 0)
        m_PauseStart = now;
    else if (!m_GlobalPause && !m_ListenerPause && m_PauseStart != 0)
    {
        m_PausedTotal += now - m_PauseStart;
        m_PauseStart = 0;
    }
    for (AudioListNode<AudioSource>* node = m_PlayingSources.begin(); node != m_PlayingSources.end(); node = node->next)
        node->owner->UpdatePauseState();
}

void AudioManager::ScheduleSource(AudioSource* source, double time)
{
    source->m_ScheduledNode.Unlink();
    source->m_ScheduledTime = time;
    m_ScheduledSources.push_back(source->m_ScheduledNode);
}

void AudioManager::AddPlayingSource(AudioSource* source) { m_PlayingSources.push_back(source->m_PlayingNode); }

void AudioManager::RemoveSource(AudioSource* source)
{
    source->m_PlayingNode.Unlink();
    source->m_ScheduledNode.Unlink();
}

void AudioManager::RemoveScheduledSource(AudioSource* source) { source->m_ScheduledNode.Unlink(); }

void AudioManager::ProcessScheduledSources()
{
    const uint64_t clock = GetDSPClock();
    for (AudioListNode<AudioSource>* node = m_ScheduledSources.begin(); node != m_ScheduledSources.end();)
    {
        AudioListNode<AudioSource>* next = node->next;
        AudioSource* source = node->owner;
        const double time = source->m_ScheduledTime;
        if (time != 0.0)
        {
            int rate = 0;
            m_System->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            const uint64_t start = time > 0.0 ? m_PausedTotal + uint64_t(time * rate) : clock + uint64_t(-time * rate);
            source->SetScheduledStart(start);
        }
        node->Unlink();
        AddPlayingSource(source);
        source->UpdatePauseState();
        node = next;
    }
    m_ScheduledSources.clear();
}

void AudioManager::AddListener(AudioListener* listener) { m_Listeners.push_back(listener->m_ListenerNode); }
void AudioManager::RemoveListener(AudioListener* listener) { listener->m_ListenerNode.Unlink(); }

bool AudioManager::GetActiveListenerPosition(Vector3f* position) const
{
    if (m_Listeners.empty())
        return false;
    *position = m_Listeners.head.next->owner->GetLastPosition();
    return true;
}

void AudioManager::UpdateListener(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                  const Vector3f& forward)
{
    if (m_System == nullptr)
        return;
    const AudioKit::Vector p = {position.x, position.y, position.z}, v = {velocity.x, velocity.y, velocity.z};
    const AudioKit::Vector f = {forward.x, forward.y, forward.z}, u = {up.x, up.y, up.z};
    AUDIO_KIT_CHECK(kPath, m_System->set3DListenerAttributes(0, &p, &v, &f, &u));
}

void AudioManager::InvokeConfigurationChanged()
{
    if (!m_ConfigurationChangePending)
        return;
    m_ConfigurationChangePending = false;
    const bool deviceWasChanged = m_DeviceWasChanged;
    m_DeviceWasChanged = false;
    if (m_ConfigurationNoticeDepth++ < 2)
    {
        if (gConfigurationInvoker)
            gConfigurationInvoker(deviceWasChanged);
    }
    else
        ErrorString("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls "
                    "have been aborted after two recursions. Use the deviceWasChanged argument to only call "
                    "AudioSettings.SetConfiguration in response to device changes.");
    --m_ConfigurationNoticeDepth;
}

AudioScriptCallLock& AudioManager::GetScriptCallLock()
{
    if (m_ScriptCallLock == nullptr)
        m_ScriptCallLock = new AudioScriptCallLock(m_DisableAudio ? nullptr : m_System);
    return *m_ScriptCallLock;
}

AudioKit::Sound* AudioManager::CreateFMODSoundFromDownload(WWW* download, int type, int format, int frequency,
                                                           int channels, bool stream, bool compressed)
{
    if (m_System == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo exinfo = {};
    exinfo.size = int(sizeof(exinfo));
    exinfo.decodeBufferSize = 16384;
    exinfo.suggestedSoundType = type;
    exinfo.format = format;
    exinfo.defaultFrequency = frequency;
    exinfo.channelCount = channels;
    exinfo.userOpen = &DownloadSoundOpen;
    exinfo.userClose = &DownloadSoundClose;
    exinfo.userRead = &DownloadSoundRead;
    exinfo.userSeek = &DownloadSoundSeek;
    exinfo.userData = download;
    AudioKit::Mode mode = AudioKit::kModeIgnoreTags | AudioKit::kModeSoftware | AudioKit::kMode3D | AudioKit::kModeLoopNormal;
    if (stream)
        mode |= AudioKit::kModeCreateStream;
    else
        mode |= compressed ? AudioKit::kModeCreateCompressedSample : AudioKit::kModeCreateSample;
    if (type == AudioKit::kSoundTypeMPEG)
        mode = (mode & ~AudioKit::kModeIgnoreTags) | AudioKit::kModeMpegSearch;
    if (type == AudioKit::kSoundTypeRaw)
        mode |= AudioKit::kModeOpenRaw;
    return CreateSoundKeepingError(reinterpret_cast<const char*>(download), mode, &exinfo);
}

AudioKit::Sound* AudioManager::CreateFMODSoundFromMovie(AudioClip* clip)
{
    if (m_System == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo exinfo = {};
    exinfo.size = int(sizeof(exinfo));
    exinfo.length = 0xFFFFFFFFu;
    exinfo.decodeBufferSize = 4096;
    exinfo.format = AudioKit::kSoundFormatPCM16;
    exinfo.defaultFrequency = 22050;
    exinfo.channelCount = 1;
    exinfo.pcmReadCallback = &AudioClip::pcmread;
    exinfo.userData = clip;
    const AudioKit::Mode mode = AudioKit::kModeIgnoreTags | AudioKit::kModeOpenUser | AudioKit::kModeCreateCompressedSample |
                                AudioKit::kModeCreateStream | AudioKit::kModeSoftware | AudioKit::kMode3D |
                                AudioKit::kModeLoopNormal;
    return CreateSoundKeepingError(nullptr, mode, &exinfo);
}

AudioKit::Sound* AudioManager::CreateSoundKeepingError(const char* name, AudioKit::Mode mode,
                                                       AudioKit::CreateSoundExInfo* exinfo)
{
    AudioKit::Sound* sound = nullptr;
    const AudioKit::Result result = m_System->createSound(name, mode, exinfo, &sound);
    if (result != AudioKit::kOk)
    {
        m_LastErrorString = AudioKit::ResultString(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    sound->setMode(AudioKit::kModeLoopOff);
    return sound;
}

void AudioManager::AddMixer(AudioMixer* mixer)
{
    if (std::find(m_Mixers.begin(), m_Mixers.end(), mixer) == m_Mixers.end())
        m_Mixers.push_back(mixer);
}

void AudioManager::RemoveMixer(AudioMixer* mixer)
{
    m_Mixers.erase(std::remove(m_Mixers.begin(), m_Mixers.end(), mixer), m_Mixers.end());
}

void AudioManager::RerouteAllSources()
{
    for (AudioListNode<AudioSource>* node = m_PlayingSources.begin(); node != m_PlayingSources.end(); node = node->next)
        node->owner->AssignChannelGroups();
    for (AudioMixer* mixer : std::vector<AudioMixer*>(m_Mixers))
        mixer->UpdateRouting();
}
