#include "Runtime/Audio/sound/SoundManager.h"
#include <cstdio>
#include <cstring>
#include <thread>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/sound/AudioMainThread.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"

namespace
{
const char kPath[] = "Runtime/Audio/sound/SoundManager";
SoundManager* gSoundManager = nullptr;

void LogPlayFailure(AudioKit::Result result, SampleClip* clip)
{
    char text[512];
    if (result == AudioKit::kErrChannelAlloc)
        WarningStringObject("Ran out of virtual channels. Sound will not be played.", clip);
    else if (result == AudioKit::kErrNotReady)
    {
        std::snprintf(text, sizeof(text), "Streaming system overload -- deferring playback. FMOD Error: %s",
                      AudioKit::ResultString(result));
        WarningStringObject(text, clip);
    }
    else
    {
        std::snprintf(text, sizeof(text), "Sound could not be played. FMOD Error: %s", AudioKit::ResultString(result));
        ErrorStringObject(text, clip);
    }
}
} // namespace

#define MAIN_THREAD_OR(SIGNATURE, RESULT)                                                                     \
    if (!CheckAudioMainThread(SIGNATURE))                                                                    \
    return RESULT

SoundManager* GetSoundManager()
{
    MAIN_THREAD_OR("SoundManager *GetSoundManager()", nullptr);
    return gSoundManager;
}

SoundManager::SoundManager(AudioKit::System* system) : m_System(system)
{
    gSoundManager = this;
    GetGlobalCallbacks().notRun17.Register(&SoundManager::OnExitPlayModeStatic);
}

SoundManager::~SoundManager()
{
    GetGlobalCallbacks().notRun17.Unregister(&SoundManager::OnExitPlayModeStatic);
    {
        AudioLoopWatchdog watchdog(kPath, __LINE__);
        while (!m_Loading.empty() && !watchdog.Expired())
        {
            Update();
            // Only to finish the loads: no time passes, so nothing is mixed.
            m_System->setUpdateTime(0.0);
            m_System->update();
        }
    }
    for (AudioListNode<SoundHandle::Instance>* node = m_Loaded.begin(); node != m_Loaded.end();)
    {
        AudioListNode<SoundHandle::Instance>* next = node->next;
        node->owner->Dispose();
        node = next;
    }
    // Records still loading go now as well: the kit is about to close.
    for (AudioListNode<SoundHandle::Instance>* node = m_Loading.begin(); node != m_Loading.end();)
    {
        AudioListNode<SoundHandle::Instance>* next = node->next;
        node->owner->Dispose();
        node = next;
    }
    FlushDisposedSounds();
    while (!m_Channels.empty())
        delete m_Channels.begin()->owner; // wrappers that never got a kit channel
    m_ModifiedClips.clear();
    gSoundManager = nullptr;
}

void SoundManager::ApplyLoopPoints(SoundHandle::Instance& instance, AudioKit::Sound* sound)
{
    if (instance.m_Clip == nullptr || sound == nullptr || instance.m_Clip->GetCompressionFormat() != 7)
        return;
    const unsigned end = unsigned(float(instance.m_Clip->m_Frequency) * instance.m_Clip->m_Length + 2112.0f);
    sound->setLoopPoints(2112, AudioKit::kTimeUnitPCM, end, AudioKit::kTimeUnitPCM);
}

SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int subSoundIndex, AudioKit::Mode mode,
                                    uint32_t flags, SampleClip* clip, bool forceNew)
{
    MAIN_THREAD_OR("SoundHandle SoundManager::GetHandle(const StreamedResource &, int, FMOD_MODE, UInt32, "
                   "PPtr<SampleClip>, bool)",
                   SoundHandle());
    if (!forceNew)
        for (AudioListNode<SoundHandle::Instance>* node = m_Loaded.begin(); node != m_Loaded.end(); node = node->next)
        {
            SoundHandle::Instance* r = node->owner;
            if (r->m_Resource == resource && r->m_SubSoundIndex == subSoundIndex && r->m_Mode == mode &&
                (r->m_Flags & SoundHandle::kShareable))
                return SoundHandle(r);
        }
    SoundHandle::Instance* record = new SoundHandle::Instance(clip);
    record->m_SubSoundIndex = subSoundIndex;
    record->m_LoadState = SoundHandle::kLoadingContainer;
    record->m_Mode = mode;
    record->m_Flags = flags;
    record->m_Resource = resource;
    const bool background = (mode & AudioKit::kModeNonBlocking) != 0;
    (background ? m_Loading : m_Loaded).push_back(record->m_ListNode);
    AudioKit::CreateSoundExInfo info;
    std::memset(&info, 0, sizeof(info));
    info.size = sizeof(info);
    info.length = unsigned(resource.m_Size);
    info.fileOffset = unsigned(resource.m_Offset);
    info.userData = &record->m_UserData;
    if (!background)
        info.suggestedSoundType = AudioKit::kSoundTypeSoundBank;
    AudioKit::Result result = m_System->createSound(resource.m_Source.c_str(), mode, &info, &record->m_FSB);
    if (result == AudioKit::kErrFormat)
    {
        info.suggestedSoundType = 0;
        result = m_System->createSound(resource.m_Source.c_str(), mode, &info, &record->m_FSB);
    }
    if (result != AudioKit::kOk)
    {
        char text[1024];
        std::snprintf(text, sizeof(text), "Error: Cannot create FMOD::Sound instance for resource %s, (%s)",
                      resource.m_Source.c_str(), AudioKit::ResultString(result));
        ErrorString(text);
        record->m_FSB = nullptr;
        delete record;
        return SoundHandle();
    }
    if (!background && !AwaitLoading(record))
    {
        delete record;
        return SoundHandle();
    }
    ApplyLoopPoints(*record, record->m_FSB ? record->m_FSB : record->m_Sound);
    return SoundHandle(record);
}

AudioKit::Result SoundManager::createSound(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo* exinfo,
                                           SoundHandle& out, uint32_t flags, SampleClip* clip)
{
    MAIN_THREAD_OR("FMOD_RESULT SoundManager::createSound(const char *, FMOD_MODE, FMOD_CREATESOUNDEXINFO *, "
                   "SoundHandle &, UInt32, PPtr<SampleClip>)",
                   AudioKit::kErrInternal);
    SoundHandle::Instance* record = new SoundHandle::Instance(clip);
    record->m_LoadState = SoundHandle::kLoaded;
    record->m_Flags = flags;
    record->m_Mode = mode;
    if (exinfo)
        exinfo->userData = &record->m_UserData;
    const AudioKit::Result result = m_System->createSound(name, mode, exinfo, &record->m_Sound);
    if (result != AudioKit::kOk)
    {
        // No record is kept of a sound the kit did not create.
        record->m_Sound = nullptr;
        delete record;
        out = SoundHandle();
        return result;
    }
    record->m_Sound->setUserData(&record->m_UserData);
    (mode & AudioKit::kModeNonBlocking ? m_Loading : m_Loaded).push_back(record->m_ListNode);
    ApplyLoopPoints(*record, record->m_Sound);
    out = SoundHandle(record);
    return AudioKit::kOk;
}

SoundHandle SoundManager::GetHandleFromFMODSound(AudioKit::Sound* sound, uint32_t flags, SampleClip* clip)
{
    MAIN_THREAD_OR("SoundHandle SoundManager::GetHandleFromFMODSound(FMOD::Sound *, UInt32, PPtr<SampleClip>)",
                   SoundHandle());
    if (sound == nullptr)
        return SoundHandle();
    for (AudioListNode<SoundHandle::Instance>* node = m_Loaded.begin(); node != m_Loaded.end(); node = node->next)
        if (node->owner->m_LoadState == SoundHandle::kLoaded && node->owner->m_Sound == sound)
            return SoundHandle(node->owner);
    SoundHandle::Instance* record = new SoundHandle::Instance(clip);
    record->m_Sound = sound;
    record->m_Flags = flags;
    ReportKitResult(sound->getMode(&record->m_Mode), kPath, __LINE__, "sound->getMode(&instance->m_Mode)");
    record->m_LoadState = SoundHandle::kLoaded;
    sound->setUserData(&record->m_UserData);
    m_Loaded.push_back(record->m_ListNode);
    return SoundHandle(record);
}

bool SoundManager::AwaitLoading(SoundHandle::Instance* instance)
{
    MAIN_THREAD_OR("bool SoundManager::AwaitLoading(SoundHandle::Instance *)", false);
    for (int step = 0; step < 2; ++step)
    {
        if (instance->m_LoadState == SoundHandle::kLoaded || instance->m_LoadState == SoundHandle::kFailed)
            break;
        instance->UpdateLoadState();
    }
    return instance->m_LoadState != SoundHandle::kFailed;
}

void SoundManager::DisposeSound(SoundHandle::Instance* instance)
{
    MAIN_THREAD_OR("void SoundManager::DisposeSound(SoundHandle::Instance *)", );
    if (instance->m_Disposed)
        return;
    m_Disposal.push_back(instance->m_ListNode);
    instance->m_Disposed = true;
}

void SoundManager::DynamicUnload(SoundHandle::Instance* instance)
{
    MAIN_THREAD_OR("void SoundManager::DynamicUnload(SoundHandle::Instance *)", );
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    for (;;)
    {
        SoundHandle::Instance* next = instance->m_RingNext;
        const bool alone = next == instance;
        instance->Dispose();
        if (alone || watchdog.Expired())
            break;
        instance = next;
    }
}

void SoundManager::UnloadDynamicClip(SampleClip* clip)
{
    MAIN_THREAD_OR("void SoundManager::UnloadDynamicClip(SampleClip *)", );
    if (SoundHandle::Instance* instance = clip->m_Sound.Get())
        DynamicUnload(instance);
    clip->m_ModifiedNode.Unlink();
}

void SoundManager::RegisterModifiedClip(SampleClip* clip)
{
    MAIN_THREAD_OR("void SoundManager::RegisterModifiedClip(SampleClip *)", );
    m_ModifiedClips.push_back(clip->m_ModifiedNode);
}

void SoundManager::OnExitPlayMode()
{
    MAIN_THREAD_OR("void SoundManager::OnExitPlayMode()", );
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    for (AudioListNode<SampleClip>* node = m_ModifiedClips.begin(); node != m_ModifiedClips.end();)
    {
        if (watchdog.Expired())
            break;
        AudioListNode<SampleClip>* next = node->next;
        AudioClip* clip = dynamic_cast<AudioClip*>(node->owner);
        if (clip == nullptr)
            node->Unlink();
        else if (clip->m_PreloadAudioData || !clip->m_LoadedOnDemand)
            clip->ReloadFromDisk();
        else
            clip->UnloadAudioData();
        node = next;
    }
}

void SoundManager::OnExitPlayModeStatic()
{
    if (gSoundManager)
        gSoundManager->OnExitPlayMode();
}

bool SoundManager::StartQueuedChannel(SoundHandle::Instance& instance, SoundChannelInstance& wrapper,
                                      bool keepQueuedOnFailure)
{
    AudioKit::Channel* channel = nullptr;
    const AudioKit::Result result = m_System->playSound(-1, instance.m_Sound, true, &channel);
    if (result == AudioKit::kOk)
    {
        wrapper.m_QueuedNode.Unlink();
        wrapper.SetFMODChannel(channel);
        wrapper.UpdateVolume();
        wrapper.UpdatePauseState();
        return true;
    }
    LogPlayFailure(result, instance.m_Clip);
    if (result == AudioKit::kErrNotReady || keepQueuedOnFailure)
    {
        if (!wrapper.m_QueuedNode.IsLinked())
            instance.m_Queue.push_back(wrapper.m_QueuedNode);
    }
    else
        wrapper.m_QueuedNode.Unlink();
    return false;
}

void SoundManager::UpdateChannels()
{
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    for (AudioListNode<SoundChannelInstance>* node = m_Channels.begin(); node != m_Channels.end();)
    {
        if (watchdog.Expired())
            break;
        AudioListNode<SoundChannelInstance>* next = node->next;
        node->owner->Update();
        node = next;
    }
}

void SoundManager::PlayQueue(SoundHandle::Instance& instance, bool* allStopped, bool* anyWaiting)
{
    *allStopped = !instance.m_Queue.empty();
    *anyWaiting = false;
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    for (AudioListNode<SoundChannelInstance>* node = instance.m_Queue.begin(); node != instance.m_Queue.end();)
    {
        if (watchdog.Expired())
            break;
        AudioListNode<SoundChannelInstance>* next = node->next;
        SoundChannelInstance* wrapper = node->owner;
        if (wrapper->m_StopRequested)
        {
            // Stopped before it ever got a kit channel: it goes, releasing its sound.
            node->Unlink();
            delete wrapper;
        }
        else
        {
            *allStopped = false;
            if (!StartQueuedChannel(instance, *wrapper, true))
                *anyWaiting = true;
        }
        node = next;
    }
}

void SoundManager::Update()
{
    MAIN_THREAD_OR("void SoundManager::Update()", );
    UpdateChannels();
    {
        AudioLoopWatchdog watchdog(kPath, __LINE__);
        for (AudioListNode<SoundHandle::Instance>* node = m_Loading.begin(); node != m_Loading.end();)
        {
            if (watchdog.Expired())
                break;
            AudioListNode<SoundHandle::Instance>* next = node->next;
            SoundHandle::Instance* record = node->owner;
            record->UpdateLoadState();
            if (record->m_LoadState == SoundHandle::kLoaded)
            {
                SoundHandle keep(record);
                bool allStopped = false, anyWaiting = false;
                PlayQueue(*record, &allStopped, &anyWaiting);
                if (allStopped)
                    DisposeSound(record);
                else
                    m_Loaded.push_back(record->m_ListNode);
                // A record whose last handle went while it loaded goes now (keep's release
                // disposes it once this handle is the only one left).
            }
            else if (record->m_LoadState == SoundHandle::kFailed)
                DisposeSound(record);
            node = next;
        }
    }
    {
        // Deferred channels of loaded records are retried on every update.
        AudioLoopWatchdog watchdog(kPath, __LINE__);
        for (AudioListNode<SoundHandle::Instance>* node = m_Loaded.begin(); node != m_Loaded.end();)
        {
            if (watchdog.Expired())
                break;
            AudioListNode<SoundHandle::Instance>* next = node->next;
            if (!node->owner->m_Queue.empty())
            {
                bool allStopped = false, anyWaiting = false;
                SoundHandle keep(node->owner);
                PlayQueue(*node->owner, &allStopped, &anyWaiting);
            }
            node = next;
        }
    }
    {
        AudioLoopWatchdog watchdog(kPath, __LINE__);
        for (AudioListNode<SoundHandle::Instance>* node = m_Disposal.begin(); node != m_Disposal.end();)
        {
            if (watchdog.Expired())
                break;
            AudioListNode<SoundHandle::Instance>* next = node->next;
            SoundHandle::Instance* record = node->owner;
            // Entries still loading stay listed for a later pass.
            if (record->m_LoadState == SoundHandle::kLoaded || record->m_LoadState == SoundHandle::kFailed)
                DestroyInstance(record);
            node = next;
        }
    }
}

void SoundManager::DestroyInstance(SoundHandle::Instance* instance) { delete instance; }

void SoundManager::FlushDisposedSounds()
{
    MAIN_THREAD_OR("void SoundManager::FlushDisposedSounds()", );
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    while (!m_Disposal.empty() && !watchdog.Expired())
    {
        Update();
        m_System->setUpdateTime(0.0);
        m_System->update();
        if (!m_Disposal.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
