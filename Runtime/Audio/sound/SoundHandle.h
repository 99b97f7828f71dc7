#pragma once
// A reference-counted weak handle to the sound manager's record of an opened sound. Copies
// add a reference; releasing the last one disposes a loaded record (freed at the next
// sound-manager update).
#include <cstdint>
#include <string>
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/Audio/sound/SoundWeakPtr.h"
#include "Runtime/Serialize/FileSystem/StreamedResource.h"

class SampleClip;
class SoundChannel;
class SoundChannelInstance;

class SoundHandle
{
public:
    enum LoadState
    {
        kLoadNone = 0,
        kLoadingContainer = 1,
        kLoadingSubSound = 2,
        kLoaded = 3,
        kFailed = 4,
    };
    enum : uint32_t
    {
        kShareable = 1,
        kOneChannelPerInstance = 2,
    };

    struct Instance
    {
        explicit Instance(SampleClip* clip);
        ~Instance();

        void UpdateLoadState();
        SoundChannel CreateChannel(SoundHandle& handle, bool paused);
        void ReleaseIfNotReferenced();
        void Dispose();
        LoadState GetLoadState() const { return m_LoadState; }
        float GetLengthMS() const;
        int ReferenceCount() const { return m_Shared ? m_Shared->count.load() : 0; }

        AudioListNode<Instance> m_ListNode;
        SoundUserDataGeneric m_UserData;
        int m_SubSoundIndex = -1;
        AudioList<SoundChannelInstance> m_Channels;
        AudioKit::Sound* m_FSB = nullptr;
        AudioKit::Sound* m_Sound = nullptr;
        LoadState m_LoadState = kLoadingContainer;
        AudioKit::Mode m_Mode = 0;
        SampleClip* m_Clip;
        uint32_t m_Flags = 0;
        StreamedResource m_Resource;
        AudioList<SoundChannelInstance> m_Queue;
        Instance* m_RingPrev;
        Instance* m_RingNext;
        bool m_Disposed = false;
        SoundWeakShared<Instance>* m_Shared;
    };

    SoundHandle() = default;
    explicit SoundHandle(Instance* instance);
    SoundHandle(const SoundHandle& other);
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle();

    // The record, null once it is gone (main thread only).
    Instance* operator->() const;
    Instance* Get() const { return m_Shared ? m_Shared->target : nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    void Release();
    SoundChannel CreateChannel(bool paused);
    LoadState GetLoadState() const;

private:
    SoundWeakShared<Instance>* m_Shared = nullptr;
};
