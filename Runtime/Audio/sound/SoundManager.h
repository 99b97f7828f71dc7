#pragma once
// Owner of every sound the kit opened for the engine and of every channel wrapper: opens
// sounds from streamed resources (blocking or in the background), starts channels on
// them, and disposes records in a deferred pass of its update.
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"

class SampleClip;

class SoundManager
{
public:
    explicit SoundManager(AudioKit::System* system);
    ~SoundManager();

    SoundHandle GetHandle(const StreamedResource& resource, int subSoundIndex, AudioKit::Mode mode, uint32_t flags,
                          SampleClip* clip, bool forceNew);
    AudioKit::Result createSound(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo* exinfo,
                                 SoundHandle& out, uint32_t flags, SampleClip* clip);
    SoundHandle GetHandleFromFMODSound(AudioKit::Sound* sound, uint32_t flags, SampleClip* clip);
    bool AwaitLoading(SoundHandle::Instance* instance);

    void DisposeSound(SoundHandle::Instance* instance);
    void DynamicUnload(SoundHandle::Instance* instance);
    void UnloadDynamicClip(SampleClip* clip);
    void RegisterModifiedClip(SampleClip* clip);
    // Clips loaded on demand go back to unloaded; others are read again from their files.
    void OnExitPlayMode();
    static void OnExitPlayModeStatic();

    void Update();
    void FlushDisposedSounds();

    AudioKit::System* GetSystem() const { return m_System; }
    AudioList<SoundChannelInstance>& Channels() { return m_Channels; }
    int LoadingCount() const { return m_Loading.size(); }
    int LoadedCount() const { return m_Loaded.size(); }
    int DisposalCount() const { return m_Disposal.size(); }

    // Starts a kit channel for a queued wrapper; false (after the warning or error) when the
    // kit refused it, the wrapper staying queued.
    bool StartQueuedChannel(SoundHandle::Instance& instance, SoundChannelInstance& wrapper, bool keepQueuedOnFailure = false);
    void ApplyLoopPoints(SoundHandle::Instance& instance, AudioKit::Sound* sound);

private:
    void UpdateChannels();
    void PlayQueue(SoundHandle::Instance& instance, bool* allStopped, bool* anyWaiting);
    void DestroyInstance(SoundHandle::Instance* instance);

    AudioKit::System* m_System;
    AudioList<SoundChannelInstance> m_Channels;
    AudioList<SoundHandle::Instance> m_Loading;
    AudioList<SoundHandle::Instance> m_Loaded;
    AudioList<SoundHandle::Instance> m_Disposal;
    AudioList<SampleClip> m_ModifiedClips;

    friend struct SoundHandle::Instance;
};

// The one sound manager while the audio kit runs, else null.
SoundManager* GetSoundManager();
