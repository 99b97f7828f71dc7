#include "Runtime/Audio/AudioClip.h"
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(SampleClip)
IMPLEMENT_SERIALIZED_CLASS(AudioClip)

namespace
{
const char kPath[] = "Runtime/Audio/AudioClip";

bool AudioDisabled()
{
    const AudioManager* manager = GetAudioManagerPtr();
    return manager == nullptr || manager->IsAudioDisabled();
}
} // namespace

SampleClip::SampleClip(MemoryLabel label) : NamedObject(label), m_ModifiedNode(this) {}
SampleClip::~SampleClip() { m_Sound.Release(); }

void SampleClip::CleanupBeforeDelete()
{
    m_ModifiedNode.Unlink();
    NamedObject::CleanupBeforeDelete();
}

int SampleClip::GetLoadState() const { return AudioDisabled() ? 0 : m_Sound.GetLoadState(); }

AudioClip::AudioClip(MemoryLabel label) : SampleClip(label) {}
AudioClip::~AudioClip() {}

void AudioClip::AfterLoad(AfterLoadMode mode)
{
    SampleClip::AfterLoad(mode);
    if (!(int(mode) & 0x20))
        ReloadSound();
}

void AudioClip::CleanupBeforeDelete()
{
    m_Sound.Release();
    SampleClip::CleanupBeforeDelete();
}

bool AudioClip::LoadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_LoadedOnDemand || m_PreloadAudioData)
        return false;
    m_LoadedOnDemand = true;
    LoadSoundFromResource();
    if (SoundManager* manager = GetSoundManager())
        manager->RegisterModifiedClip(this);
    return true;
}

bool AudioClip::UnloadAudioData()
{
    if (AudioDisabled())
        return true;
    if (m_PreloadAudioData)
    {
        ErrorString("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData().");
        return false;
    }
    if (!m_LoadedOnDemand)
        return false;
    const int state = m_Sound.GetLoadState();
    if (m_Sound.IsValid() && state != SoundHandle::kLoaded && state != SoundHandle::kFailed)
        WarningString("Dynamically unloading a sound that hasn't finished loading yet. If you see this message a "
                      "lot, some scripts may be doing too many dynamic load/unload operations which will negatively "
                      "affect performance.");
    m_LoadedOnDemand = false;
    if (SoundManager* manager = GetSoundManager())
        manager->UnloadDynamicClip(this);
    return true;
}

int AudioClip::GetLoadState() const { return SampleClip::GetLoadState(); }

bool AudioClip::ChooseOpenMode(AudioKit::Mode* modeOut, uint32_t* flagsOut) const
{
    AudioKit::Mode mode = AudioKit::kModeSoftware | AudioKit::kMode3D | AudioKit::kModeLoopNormal;
    if (m_CompressionFormat == 4 || m_CompressionFormat == 5)
        mode = AudioKit::kModeHardware | AudioKit::kMode3D | AudioKit::kModeLoopNormal;
    uint32_t flags = 0;
    if (m_IsTrackerFormat)
    {
        mode |= AudioKit::kModeAccurateTime;
        flags = m_LoadType == kCompressedInMemory ? uint32_t(SoundHandle::kOneChannelPerInstance) : 0u;
        if (m_LoadInBackground)
            ErrorString("At present background loading of tracked music files is not supported and will therefore "
                        "block the system. Consider changing the load type of the AudioClip such that it is loaded "
                        "when the scene is initialized.");
    }
    else if (m_LoadInBackground)
        mode |= AudioKit::kModeNonBlocking;
    int loadType = m_LoadType;
    if (m_Channels > 2 && m_CompressionFormat != 0 && loadType == kCompressedInMemory)
        loadType = kStreaming;
    switch (loadType)
    {
        case kStreaming:
            mode |= AudioKit::kModeCreateStream;
            flags = SoundHandle::kOneChannelPerInstance;
            break;
        case kCompressedInMemory: mode |= AudioKit::kModeCreateCompressedSample; break;
        case kDecompressOnLoad: mode |= AudioKit::kModeCreateSample; break;
        default: return false;
    }
    *modeOut = mode;
    *flagsOut = flags;
    return true;
}

void AudioClip::LoadSoundFromResource()
{
    if (AudioDisabled() || (!m_PreloadAudioData && !m_LoadedOnDemand) || m_Resource.m_Source.empty())
        return;
    AudioKit::Mode mode = 0;
    uint32_t flags = 0;
    SoundManager* manager = GetSoundManager();
    if (manager == nullptr || !ChooseOpenMode(&mode, &flags))
        return;
    m_Sound = manager->GetHandle(m_Resource, m_SubsoundIndex, mode, flags, this, false);
}

SoundChannel AudioClip::CreateChannel(bool paused, uint64_t startTime)
{
    if (AudioDisabled())
        return SoundChannel();
    if (!m_Sound.IsValid())
        LoadSoundFromResource();
    SoundChannel channel = m_Sound.CreateChannel(paused);
    if (channel.IsValid() && startTime != 0)
        ReportKitResult(channel->setDelay(AudioKit::kDelayDSPClockStart, unsigned(startTime >> 32), unsigned(startTime)),
                        kPath, __LINE__, "channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, hi, lo)");
    return channel;
}

float AudioClip::GetLength() const { return m_Length; }

bool AudioClip::ReloadSound()
{
    if (AudioDisabled())
        return false;
    m_Sound.Release();
    LoadSoundFromResource();
    return m_Sound.IsValid();
}
