#include <gtest/gtest.h>
#include <string>
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using audiotest::AudioFixture;

namespace
{
const char kTrackerBackground[] =
    "At present background loading of tracked music files is not supported and will therefore block the system. "
    "Consider changing the load type of the AudioClip such that it is loaded when the scene is initialized.";

TEST_F(AudioFixture, TheClipsSettingsChooseTheKitsOpenModeAndTheSoundManagersFlags)
{
    StartAudio();
    const uint32_t soft = AudioKit::kModeSoftware | AudioKit::kMode3D | AudioKit::kModeLoopNormal; // 0x52
    const uint32_t hard = AudioKit::kModeHardware | AudioKit::kMode3D | AudioKit::kModeLoopNormal; // 0x32
    const struct
    {
        int channels, compression, loadType;
        bool tracker, background;
        bool opens;
        uint32_t mode, flags;
        bool logs;
    } cases[] = {
        {2, 1, 1, false, false, true, soft | AudioKit::kModeCreateCompressedSample, 0, false},
        {6, 1, 1, false, false, true, soft | AudioKit::kModeCreateStream, SoundHandle::kOneChannelPerInstance, false},
        {6, 0, 1, false, false, true, soft | AudioKit::kModeCreateCompressedSample, 0, false},
        {1, 0, 0, false, false, true, soft | AudioKit::kModeCreateSample, 0, false},
        {1, 4, 0, false, false, true, hard | AudioKit::kModeCreateSample, 0, false},
        {2, 5, 2, false, false, true, hard | AudioKit::kModeCreateStream, SoundHandle::kOneChannelPerInstance, false},
        {1, 0, 0, false, true, true, soft | AudioKit::kModeNonBlocking | AudioKit::kModeCreateSample, 0, false},
        {2, 0, 1, true, true, true, soft | AudioKit::kModeAccurateTime | AudioKit::kModeCreateCompressedSample,
         SoundHandle::kOneChannelPerInstance, true},
        {2, 0, 0, true, false, true, soft | AudioKit::kModeAccurateTime | AudioKit::kModeCreateSample, 0, false},
        {2, 0, 2, true, false, true, soft | AudioKit::kModeAccurateTime | AudioKit::kModeCreateStream,
         SoundHandle::kOneChannelPerInstance, false},
        {1, 0, 3, false, false, false, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        AudioClip& made = MakeClip(clip);
        made.m_Channels = c.channels;
        made.m_CompressionFormat = c.compression;
        made.m_LoadType = c.loadType;
        made.m_IsTrackerFormat = c.tracker;
        made.m_LoadInBackground = c.background;
        AudioKit::Mode mode = 0;
        uint32_t flags = 0;
        LogCapture log;
        const std::string where = std::to_string(c.channels) + "ch format " + std::to_string(c.compression) +
                                  " type " + std::to_string(c.loadType) + (c.tracker ? " tracker" : "");
        ASSERT_EQ(made.ChooseOpenMode(&mode, &flags), c.opens) << where;
        EXPECT_EQ(log.Contains(kTrackerBackground), c.logs) << where;
        if (!c.opens)
            continue;
        EXPECT_EQ(mode, c.mode) << where;
        EXPECT_EQ(flags, c.flags) << where;
    }
}

TEST_F(AudioFixture, AClipWithAnUnknownLoadTypeOrNoResourceMakesNoSoundAndNoChannel)
{
    StartAudio();
    for (int variant = 0; variant < 2; ++variant)
    {
        AudioClip& made = MakeClip(clip);
        made.m_Sound.Release();
        if (variant == 0)
            made.m_LoadType = 3;
        else
            made.m_Resource.m_Source.clear();
        EXPECT_FALSE(made.ReloadSound()) << variant;
        EXPECT_FALSE(made.CreateChannel(false, 0).IsValid()) << variant;
    }
}

TEST_F(AudioFixture, OnlyAClipLoadedOnDemandCanBeUnloaded)
{
    StartAudio();
    AudioClip& preloaded = MakeClip(clip);
    {
        LogCapture log;
        EXPECT_FALSE(preloaded.LoadAudioData());
        EXPECT_FALSE(preloaded.UnloadAudioData());
        EXPECT_TRUE(log.Contains("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData()."));
        EXPECT_TRUE(preloaded.m_Sound.IsValid());
    }
    AudioClip& onDemand = MakeClip(clip);
    onDemand.m_PreloadAudioData = false;
    EXPECT_FALSE(onDemand.ReloadSound()); // not preloaded: no sound until asked
    EXPECT_EQ(onDemand.GetLoadState(), SoundHandle::kLoadNone);
    {
        LogCapture log;
        EXPECT_FALSE(onDemand.UnloadAudioData()); // never loaded: refused quietly
        EXPECT_TRUE(log.messages.empty());
    }
    ASSERT_TRUE(onDemand.LoadAudioData());
    EXPECT_EQ(onDemand.GetLoadState(), SoundHandle::kLoaded);
    EXPECT_FALSE(onDemand.LoadAudioData()); // already loaded
    EXPECT_TRUE(onDemand.UnloadAudioData());
    EXPECT_FALSE(onDemand.m_LoadedOnDemand);
    EXPECT_FALSE(onDemand.m_Sound.IsValid());
    EXPECT_FALSE(onDemand.m_ModifiedNode.IsLinked());
    // It can be loaded again and played.
    EXPECT_TRUE(onDemand.LoadAudioData());
    EXPECT_TRUE(onDemand.CreateChannel(true, 0).IsValid());
}

TEST_F(AudioFixture, AfterLoadWithBit0x20LeavesTheSoundAlone)
{
    StartAudio();
    AudioClip& made = MakeClip(clip);
    const SoundHandle::Instance* before = made.m_Sound.Get();
    ASSERT_NE(before, nullptr);
    made.AfterLoad(AfterLoadMode(0x20));
    EXPECT_EQ(made.m_Sound.Get(), before);
    made.m_LoadType = 3;
    made.AfterLoad(AfterLoadMode::Default);
    EXPECT_FALSE(made.m_Sound.IsValid()); // the sound was made again, from settings that give none
}
} // namespace
