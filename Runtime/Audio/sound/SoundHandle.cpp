#include "Runtime/Audio/sound/SoundHandle.h"
#include <cstdio>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioKitResult.h"
#include "Runtime/Audio/sound/AudioMainThread.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
const char kPath[] = "Runtime/Audio/sound/SoundManager";
}

SoundHandle::SoundHandle(Instance* instance) : m_Shared(instance ? instance->m_Shared : nullptr)
{
    if (m_Shared)
        m_Shared->Retain();
}

SoundHandle::SoundHandle(const SoundHandle& other) : m_Shared(other.m_Shared)
{
    if (m_Shared)
        m_Shared->Retain();
}

SoundHandle& SoundHandle::operator=(const SoundHandle& other)
{
    if (other.m_Shared)
        other.m_Shared->Retain();
    SoundWeakShared<Instance>* old = m_Shared;
    m_Shared = other.m_Shared;
    if (old)
    {
        Instance* target = old->target;
        old->Release();
        if (target)
            target->ReleaseIfNotReferenced();
    }
    return *this;
}

SoundHandle::~SoundHandle()
{
    if (m_Shared)
    {
        Instance* target = m_Shared->target;
        m_Shared->Release();
        if (target)
            target->ReleaseIfNotReferenced();
    }
}

SoundHandle::Instance* SoundHandle::operator->() const
{
    if (!CheckAudioMainThread("SoundHandleAPI *SoundHandle::operator->() const"))
        return nullptr;
    return Get();
}

void SoundHandle::Release() { *this = SoundHandle(); }

SoundHandle::LoadState SoundHandle::GetLoadState() const
{
    const Instance* instance = Get();
    return instance ? instance->m_LoadState : kLoadNone;
}

SoundChannel SoundHandle::CreateChannel(bool paused)
{
    Instance* instance = Get();
    if (instance == nullptr || instance->m_LoadState == kFailed)
        return SoundChannel();
    return instance->CreateChannel(*this, paused);
}

SoundHandle::Instance::Instance(SampleClip* clip)
    : m_ListNode(this), m_Clip(clip), m_RingPrev(this), m_RingNext(this), m_Shared(new SoundWeakShared<Instance>())
{
    m_UserData = {SoundHandleInstanceTag(), this, kSoundHandleInstanceUserDataText};
    m_Shared->target = this;
}

SoundHandle::Instance::~Instance()
{
    // Stopping a bound wrapper destroys it (and unlinks it) inside the stop.
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    while (!m_Channels.empty() && !watchdog.Expired())
    {
        SoundChannelInstance* wrapper = m_Channels.begin()->owner;
        if (!wrapper->m_StopRequested)
        {
            const bool bound = wrapper->m_FMODChannel != nullptr;
            wrapper->Stop(); // a queued wrapper is only marked, so it never starts
            if (bound)
                continue;
        }
        wrapper->m_SoundChannelsNode.Unlink();
    }
    if (m_Shared)
    {
        m_Shared->target = nullptr;
        m_Shared->Release();
        m_Shared = nullptr;
    }
    m_RingPrev->m_RingNext = m_RingNext;
    m_RingNext->m_RingPrev = m_RingPrev;
    if (m_FSB)
        ReportKitResult(m_FSB->release(), kPath, __LINE__, "m_FSB->release()");
    else if (m_Sound)
        ReportKitResult(m_Sound->release(), kPath, __LINE__, "m_Sound->release()");
    m_ListNode.Unlink();
    m_Channels.clear();
    m_Queue.clear();
}

void SoundHandle::Instance::UpdateLoadState()
{
    if (m_LoadState == kLoadingContainer)
    {
        if (m_FSB == nullptr)
        {
            m_LoadState = kFailed;
            return;
        }
        AudioKit::OpenState state = AudioKit::kOpenStateLoading;
        if (m_FSB->getOpenState(&state, nullptr, nullptr, nullptr) != AudioKit::kOk)
            return;
        if (state == AudioKit::kOpenStateError)
        {
            m_LoadState = kFailed;
            return;
        }
        if (state != AudioKit::kOpenStateReady)
            return;
        ReportKitResult(m_FSB->setUserData(&m_UserData), kPath, __LINE__, "m_FSB->setUserData(&m_UserData)");
        int numSubSounds = 0;
        ReportKitResult(m_FSB->getNumSubSounds(&numSubSounds), kPath, __LINE__, "m_FSB->getNumSubSounds(&numSubSounds)");
        if (numSubSounds == 0)
        {
            m_Sound = m_FSB;
            m_FSB = nullptr;
            m_LoadState = kLoaded;
            return;
        }
        if (m_FSB->getSubSound(m_SubSoundIndex < 0 ? 0 : m_SubSoundIndex, &m_Sound) == AudioKit::kOk)
            m_LoadState = kLoadingSubSound;
        return;
    }
    if (m_LoadState == kLoadingSubSound)
    {
        AudioKit::OpenState state = AudioKit::kOpenStateLoading;
        if (m_Sound->getOpenState(&state, nullptr, nullptr, nullptr) != AudioKit::kOk)
            return;
        if (state == AudioKit::kOpenStateReady)
        {
            ReportKitResult(m_Sound->setUserData(&m_UserData), kPath, __LINE__, "m_Sound->setUserData(&m_UserData)");
            m_LoadState = kLoaded;
        }
        else if (state == AudioKit::kOpenStateError)
            m_LoadState = kFailed;
    }
}

float SoundHandle::Instance::GetLengthMS() const
{
    if (m_LoadState != kLoaded || m_Sound == nullptr)
        return 0.0f;
    unsigned length = 0;
    ReportKitResult(m_Sound->getLength(&length, AudioKit::kTimeUnitMS), kPath, __LINE__,
                    "instance->m_Sound->getLength(&length, FMOD_TIMEUNIT_MS)");
    return float(length);
}

void SoundHandle::Instance::ReleaseIfNotReferenced()
{
    if (ReferenceCount() == 1 && (m_LoadState == kLoaded || m_LoadState == kFailed))
        if (SoundManager* manager = GetSoundManager())
            manager->DisposeSound(this);
}

void SoundHandle::Instance::Dispose()
{
    SoundHandle self(this);
    AudioLoopWatchdog watchdog(kPath, __LINE__);
    for (AudioListNode<SoundChannelInstance>* node = m_Channels.begin(); node != m_Channels.end();)
    {
        if (watchdog.Expired())
            break;
        AudioListNode<SoundChannelInstance>* next = node->next;
        node->owner->Stop();
        node = next;
    }
    if (m_Shared)
    {
        m_Shared->target = nullptr;
        m_Shared->Release();
        m_Shared = nullptr;
    }
    m_RingPrev->m_RingNext = m_RingNext;
    m_RingNext->m_RingPrev = m_RingPrev;
    m_RingPrev = m_RingNext = this;
    if (SoundManager* manager = GetSoundManager())
        manager->DisposeSound(this);
}

SoundChannel SoundHandle::Instance::CreateChannel(SoundHandle& handle, bool paused)
{
    SoundManager* manager = GetSoundManager();
    if (m_LoadState == kFailed || manager == nullptr)
        return SoundChannel();
    if (m_Disposed)
    {
        ErrorString("Error: Trying to play disposed sound!\n");
        return SoundChannel();
    }
    if ((m_Flags & kOneChannelPerInstance) && !m_Channels.empty())
    {
        SoundHandle fresh = manager->GetHandle(m_Resource, m_SubSoundIndex, m_Mode, m_Flags, m_Clip, true);
        Instance* created = fresh.Get();
        if (created == nullptr)
            return SoundChannel();
        created->m_RingNext = m_RingNext;
        created->m_RingPrev = this;
        m_RingNext->m_RingPrev = created;
        m_RingNext = created;
        if (created->m_LoadState == kFailed)
        {
            created->Dispose();
            return SoundChannel();
        }
        handle = fresh;
        return created->CreateChannel(handle, paused);
    }
    SoundChannelInstance* wrapper = new SoundChannelInstance(handle, paused);
    if (m_LoadState != kLoaded)
    {
        m_Queue.push_back(wrapper->m_QueuedNode);
        m_Channels.push_back(wrapper->m_SoundChannelsNode);
        return wrapper->GetHandle();
    }
    m_Channels.push_back(wrapper->m_SoundChannelsNode);
    SoundChannel channel = wrapper->GetHandle();
    if (!manager->StartQueuedChannel(*this, *wrapper))
    {
        if (wrapper->m_QueuedNode.IsLinked())
            return channel; // deferred: the manager retries it
        // Refused for good: a wrapper that never gets a kit channel goes at once.
        delete wrapper;
        return SoundChannel();
    }
    return channel;
}
