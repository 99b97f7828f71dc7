#include <functional>
#include <string>
#include <thread>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/AudioMainThread.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
class SoundLayer : public audiotest::AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        StartAudio();
        sounds = manager->GetSoundManager();
        source = &MakeClip(clip);
    }
    SoundHandle Open(AudioKit::Mode extra, uint32_t flags, bool forceNew = false)
    {
        return sounds->GetHandle(source->m_Resource, 0, AudioKit::kModeSoftware | AudioKit::kModeCreateSample | extra,
                                 flags, source, forceNew);
    }
    SoundManager* sounds = nullptr;
    AudioClip* source = nullptr;
};

double gFakeNow = 0.0;
double FakeNow() { return gFakeNow; }
} // namespace

TEST_F(SoundLayer, RecordsAreSharedOnlyWhenMarkedShareable)
{
    const struct
    {
        uint32_t flags;
        bool shared;
    } cases[] = {{0, false}, {SoundHandle::kShareable, true}};
    for (const auto& c : cases)
    {
        SoundHandle first = Open(0, c.flags);
        SoundHandle second = Open(0, c.flags);
        ASSERT_TRUE(first.IsValid());
        EXPECT_EQ(first.Get() == second.Get(), c.shared);
        EXPECT_EQ(first.GetLoadState(), SoundHandle::kLoaded); // a blocking open of a bank is loaded at once
    }
}

TEST_F(SoundLayer, TheLastHandleDisposesALoadedRecordFreedAtTheNextUpdate)
{
    SoundHandle handle = Open(0, 0);
    SoundWeakShared<SoundHandle::Instance>* probe = nullptr;
    {
        SoundHandle copy = handle;
        EXPECT_EQ(handle->ReferenceCount(), 3);
    }
    const int loaded = sounds->LoadedCount();
    handle.Release();
    (void)probe;
    EXPECT_EQ(sounds->DisposalCount(), 1);
    sounds->Update();
    EXPECT_EQ(sounds->DisposalCount(), 0);
    EXPECT_EQ(sounds->LoadedCount(), loaded - 1);
}

TEST_F(SoundLayer, AQueuedChannelStartsAfterLoadingWithWhatWasSetMeanwhile)
{
    SoundHandle handle = Open(AudioKit::kModeNonBlocking, 0);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.GetLoadState(), SoundHandle::kLoadingContainer);
    SoundChannel channel = handle.CreateChannel(true);
    ASSERT_TRUE(channel.IsValid());
    EXPECT_EQ(channel->GetFMODChannel(), nullptr);
    bool playing = true;
    EXPECT_EQ(channel->isPlaying(&playing), AudioKit::kOk);
    EXPECT_FALSE(playing);
    channel->set3DPanLevel(1.5f);
    channel->setDelay(AudioKit::kDelayDSPClockStart, 0, 777);
    unsigned hi = 1, lo = 0;
    EXPECT_EQ(channel->getDelay(AudioKit::kDelayDSPClockStart, &hi, &lo), AudioKit::kOk);
    EXPECT_EQ(hi, 0u);
    EXPECT_EQ(lo, 777u);
    channel->m_SourceVolume = 0.5f;
    manager->GetFMODSystem()->update(); // the kit finishes the open
    sounds->Update();                   // loading states move on; the queue plays
    sounds->Update();
    ASSERT_NE(channel->GetFMODChannel(), nullptr);
    float level = 0, volume = 0;
    channel->GetFMODChannel()->get3DPanLevel(&level);
    channel->GetFMODChannel()->getVolume(&volume);
    EXPECT_EQ(level, 1.0f);
    EXPECT_EQ(volume, 0.5f);
    channel->GetFMODChannel()->getDelay(AudioKit::kDelayDSPClockStart, &hi, &lo);
    EXPECT_EQ(lo, 777u);
}

TEST_F(SoundLayer, AQueuedChannelStoppedBeforeLoadingNeverStartsAndItsRecordGoes)
{
    SoundHandle handle = Open(AudioKit::kModeNonBlocking, 0);
    SoundChannel channel = handle.CreateChannel(true);
    channel->Stop();
    EXPECT_TRUE(channel->m_StopRequested);
    handle.Release(); // still loading: not disposed yet
    EXPECT_EQ(sounds->DisposalCount(), 0);
    manager->GetFMODSystem()->update();
    sounds->Update();
    sounds->Update();
    sounds->Update();
    EXPECT_FALSE(channel.IsValid()); // the wrapper that never got a kit channel is gone
    EXPECT_EQ(sounds->LoadingCount(), 0);
    EXPECT_EQ(sounds->DisposalCount(), 0);
    int playing = -1;
    manager->GetFMODSystem()->getChannelsPlaying(&playing);
    EXPECT_EQ(playing, 0);
}

TEST_F(SoundLayer, ARecordOrphanedWhileLoadingIsDisposedOnceLoaded)
{
    const int loaded = sounds->LoadedCount();
    {
        SoundHandle handle = Open(AudioKit::kModeNonBlocking, 0);
    }
    manager->GetFMODSystem()->update();
    sounds->Update();
    sounds->Update();
    sounds->Update();
    EXPECT_EQ(sounds->LoadingCount(), 0);
    EXPECT_EQ(sounds->LoadedCount(), loaded);
    EXPECT_EQ(sounds->DisposalCount(), 0);
}

TEST_F(SoundLayer, OneChannelPerInstanceOpensASecondRecordInTheSameRing)
{
    SoundHandle handle = Open(0, SoundHandle::kOneChannelPerInstance);
    SoundHandle::Instance* first = handle.Get();
    SoundChannel a = handle.CreateChannel(true);
    SoundChannel b = handle.CreateChannel(true);
    ASSERT_TRUE(a.IsValid() && b.IsValid());
    SoundHandle::Instance* second = handle.Get();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_RingNext, second);
    EXPECT_EQ(second->m_RingNext, first);
    sounds->DynamicUnload(second);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(a.IsValid());
    EXPECT_FALSE(b.IsValid());
    sounds->Update();
    EXPECT_EQ(sounds->DisposalCount(), 0);
}

TEST_F(SoundLayer, OneShotsScaleTheKitVolumeAndOtherChannelsIgnoreTheScale)
{
    SoundHandle handle = Open(0, 0);
    const struct
    {
        bool oneShot;
        float expected;
    } cases[] = {{true, 0.25f}, {false, 0.5f}};
    for (const auto& c : cases)
    {
        SoundChannel channel = handle.CreateChannel(true);
        channel->m_SourceVolume = 0.5f;
        channel->m_OneShotVolume = 0.5f;
        channel->m_IsOneShot = c.oneShot;
        channel->UpdateVolume();
        float volume = 0;
        channel->GetFMODChannel()->getVolume(&volume);
        EXPECT_EQ(volume, c.expected);
    }
}

TEST_F(SoundLayer, PositionFailuresAreReportedAndEndCallbacksOfOtherTypesIgnored)
{
    SoundHandle handle = Open(0, 0);
    SoundChannel channel = handle.CreateChannel(true);
    LogCapture log;
    EXPECT_EQ(channel->SetPositionPCM(10), AudioKit::kOk);
    EXPECT_EQ(channel->SetPositionPCM(1000000), AudioKit::kErrInvalidParam);
    EXPECT_FALSE(log.messages.empty());
    // A kit channel whose user data belongs to another type: the callback leaves it alone.
    AudioKit::Channel* kit = channel->GetFMODChannel();
    SoundUserDataGeneric foreign = {SoundHandleInstanceTag(), channel.Get(), kSoundHandleInstanceUserDataText};
    kit->setUserData(&foreign);
    SoundChannelInstance::FMODChannelCallback(kit, AudioKit::kChannelCallbackEnd, nullptr, nullptr);
    EXPECT_TRUE(channel.IsValid());
    kit->setUserData(&channel->m_UserData);
    channel->Stop();
    EXPECT_FALSE(channel.IsValid());
}

TEST_F(SoundLayer, CallsFromAnotherThreadAreRefusedWithTheMessage)
{
    SoundHandle handle = Open(0, 0);
    LogCapture log;
    SoundManager* seen = reinterpret_cast<SoundManager*>(1);
    std::thread([&] { seen = GetSoundManager(); }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(log.Contains("Function SoundManager *GetSoundManager() may only be called from main thread!"));
    const int loaded = sounds->LoadedCount();
    const struct
    {
        std::function<void()> call;
        const char* signature;
    } cases[] = {
        {[&] { sounds->DynamicUnload(handle.Get()); }, "void SoundManager::DynamicUnload(SoundHandle::Instance *)"},
        {[&] { sounds->DisposeSound(handle.Get()); }, "void SoundManager::DisposeSound(SoundHandle::Instance *)"},
        {[&] { sounds->UnloadDynamicClip(source); }, "void SoundManager::UnloadDynamicClip(SampleClip *)"},
        {[&] { sounds->RegisterModifiedClip(source); }, "void SoundManager::RegisterModifiedClip(SampleClip *)"},
    };
    for (const auto& c : cases)
    {
        std::thread(c.call).join();
        EXPECT_TRUE(log.Contains(std::string("Function ") + c.signature + " may only be called from main thread!"))
            << c.signature;
    }
    // Refused calls changed nothing.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(source->m_Sound.IsValid());
    EXPECT_FALSE(source->m_ModifiedNode.IsLinked());
    EXPECT_EQ(sounds->LoadedCount(), loaded);
    EXPECT_EQ(sounds->DisposalCount(), 0);
}

TEST_F(SoundLayer, TheLoopWatchdogLogsAndLetsTheLoopEnd)
{
    gFakeNow = 100.0;
    SetAudioWatchdogClock(FakeNow);
    AudioLoopWatchdog watchdog("Runtime/Audio/sound/SoundManager", 42);
    EXPECT_FALSE(watchdog.Expired());
    gFakeNow = 116.0;
    LogCapture log;
    EXPECT_TRUE(watchdog.Expired());
    SetAudioWatchdogClock(nullptr);
    EXPECT_TRUE(log.Contains("Stuck in loop at Runtime/Audio/sound/SoundManager line 42"));
}

TEST(SoundUserData, TagsAreTheStandardCrcOfTheTypeTexts)
{
    EXPECT_EQ(SoundTypeTag("123456789"), 0xCBF43926u);
    EXPECT_EQ(SoundChannelInstanceTag(), SoundTypeTag(kSoundChannelInstanceUserDataText));
    EXPECT_NE(SoundChannelInstanceTag(), SoundHandleInstanceTag());
}

TEST_F(SoundLayer, LeavingPlayModeUnloadsClipsLoadedOnDemandAndRereadsTheOthers)
{
    AudioClip& onDemand = MakeClip(clip);
    onDemand.m_Sound.Release();
    onDemand.m_PreloadAudioData = false;
    ASSERT_TRUE(onDemand.LoadAudioData());
    ASSERT_TRUE(onDemand.m_Sound.IsValid());
    // A preloaded clip is read again from its file instead (this one has none) and leaves the list.
    sounds->RegisterModifiedClip(source);
    GetGlobalCallbacks().notRun17.Invoke();
    EXPECT_FALSE(onDemand.m_LoadedOnDemand);
    EXPECT_FALSE(onDemand.m_ModifiedNode.IsLinked());
    EXPECT_FALSE(source->m_ModifiedNode.IsLinked());
    sounds->Update();
    EXPECT_FALSE(onDemand.m_Sound.IsValid());
    EXPECT_TRUE(source->m_Sound.IsValid());
}
