#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitSystemState.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

using audiotest::AudioFixture;

TEST_F(AudioFixture, SettingsAreBroughtIntoRange)
{
    manager->m_Volume = 1.5f;
    manager->m_RolloffScale = -1.0f;
    manager->m_RealVoiceCount = 300;
    manager->m_VirtualVoiceCount = 4096;
    manager->m_SampleRate = 192000;
    manager->m_DefaultSpeakerMode = 9;
    manager->m_DSPBufferSize = 10000;
    manager->CheckConsistency();
    EXPECT_EQ(manager->m_Volume, 1.0f);
    EXPECT_EQ(manager->m_RolloffScale, 0.0f);
    EXPECT_EQ(manager->m_RealVoiceCount, 255);
    EXPECT_EQ(manager->m_VirtualVoiceCount, 4095);
    EXPECT_EQ(manager->m_SampleRate, 96000);
    EXPECT_EQ(manager->m_DefaultSpeakerMode, 7);
    EXPECT_EQ(manager->m_DSPBufferSize, 8192);
    manager->m_Volume = -0.2f;
    manager->m_DefaultSpeakerMode = 0;
    manager->m_VirtualVoiceCount = 0;
    manager->CheckConsistency();
    EXPECT_EQ(manager->m_Volume, 0.0f);
    EXPECT_EQ(manager->m_DefaultSpeakerMode, 1);
    EXPECT_EQ(manager->m_VirtualVoiceCount, 1);
}

TEST_F(AudioFixture, StartUpBuildsTheGroupTreeAndWithoutADeviceUsesTheNoSoundOutput)
{
    AudioKit::SetOutputOverride(AudioKit::kOutputNoSound, nullptr);
    StartAudio();
    ASSERT_NE(manager->GetFMODSystem(), nullptr);
    AudioKit::OutputType output = AudioKit::kOutputAutodetect;
    manager->GetFMODSystem()->getOutput(&output);
    EXPECT_EQ(output, AudioKit::kOutputNoSound);
    struct
    {
        AudioKit::ChannelGroup* group;
        const char* name;
        AudioKit::ChannelGroup* parent;
    } const tree[] = {
        {manager->GetChannelGroup_FX_IgnoreVolume(), "FX_IgnoreVol", manager->GetChannelGroup_Master()},
        {manager->GetChannelGroup_FX_UseVolume(), "FX_UseVol", manager->GetChannelGroup_FX_IgnoreVolume()},
        {manager->GetChannelGroup_NoFX_IgnoreVolume(), "NoFX_IgnoreVol", manager->GetChannelGroup_Master()},
        {manager->GetChannelGroup_NoFX_UseVolume(), "NoFX_UseVol", manager->GetChannelGroup_NoFX_IgnoreVolume()},
    };
    for (const auto& node : tree)
    {
        ASSERT_NE(node.group, nullptr) << node.name;
        char name[32];
        node.group->getName(name, sizeof(name));
        EXPECT_STREQ(name, node.name);
        AudioKit::ChannelGroup* parent = nullptr;
        node.group->getParentGroup(&parent);
        EXPECT_EQ(parent, node.parent) << node.name;
    }
    EXPECT_NE(manager->GetSoundManager(), nullptr);
}

TEST_F(AudioFixture, DisabledAudioCreatesNoKitSystem)
{
    manager->m_DisableAudio = true;
    StartAudio();
    EXPECT_EQ(manager->GetFMODSystem(), nullptr);
    EXPECT_EQ(manager->GetDSPClock(), 0u);
    UpdateAudio(); // nothing to drive, nothing fails
}

TEST_F(AudioFixture, ReloadingTheSameSettingsKeepsTheKitAndADifferentVoiceCountRestartsIt)
{
    manager->m_DefaultSpeakerMode = 5;
    StartAudio();
    AudioKit::System* system = manager->GetFMODSystem();
    EXPECT_EQ(manager->GetActiveSpeakerMode(), 5);
    Pump(480);
    manager->AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(manager->GetDSPClock(), 480u); // not restarted
    manager->m_RealVoiceCount = 16;
    manager->AfterLoad(AfterLoadMode::Default);
    EXPECT_EQ(manager->GetFMODSystem(), system);
    EXPECT_EQ(manager->GetActiveRealVoiceCount(), 16);
    EXPECT_EQ(manager->GetDSPClock(), 0u); // the kit started again
}

TEST_F(AudioFixture, AFailedKitCallIsReportedWithThePrefixAndKept)
{
    LogCapture log;
    EXPECT_EQ(manager->CheckResult(AudioKit::kOk, "FMOD failed to initialize ... "), 1);
    EXPECT_EQ(manager->CheckResult(AudioKit::kErrFileNotFound, "FMOD failed to initialize ... "), 0);
    EXPECT_TRUE(log.Contains(std::string("FMOD failed to initialize ... ") + AudioKit::ResultString(AudioKit::kErrFileNotFound)));
    EXPECT_EQ(manager->GetLastErrorCode(), AudioKit::kErrFileNotFound);
    EXPECT_STREQ(AudioKit::ResultString(96), "Unknown error.");
}

TEST_F(AudioFixture, AGlobalPauseAddsItsTicksToThePausedTotal)
{
    StartAudio();
    Pump(100); // a clock of 0 reads as no pause recorded
    manager->SetGlobalPause(true);
    Pump(3 * 48000);
    manager->SetGlobalPause(false);
    EXPECT_EQ(manager->GetPausedTotal(), 144000u);
    manager->SetListenerPause(true);
    EXPECT_TRUE(manager->IsPaused(false));
    EXPECT_FALSE(manager->IsPaused(true));
    manager->SetListenerPause(false);
}

namespace
{
int gNotices = 0;
AudioManager* gNoticeManager = nullptr;
void ResetEveryTime(bool)
{
    ++gNotices;
    gNoticeManager->ResetAudioSystem(); // asks for another notice from inside this one
}
} // namespace

TEST_F(AudioFixture, ConfigurationNoticesNestOnceAndTheNextIsRefused)
{
    StartAudio();
    gNotices = 0;
    gNoticeManager = manager;
    SetAudioConfigurationChangedInvoker(ResetEveryTime);
    LogCapture log;
    manager->RequestConfigurationChangedNotice();
    manager->InvokeConfigurationChanged();
    SetAudioConfigurationChangedInvoker(nullptr);
    EXPECT_EQ(gNotices, 2);
    EXPECT_TRUE(log.Contains("It appears that OnAudioConfigurationChanged is being called recursively and therefore "
                             "the calls have been aborted after two recursions. Use the deviceWasChanged argument to "
                             "only call AudioSettings.SetConfiguration in response to device changes."));
}

TEST(AudioModule, ExtensionsMapToKitSoundTypesAndOggIsRefused)
{
    const struct
    {
        const char* extension;
        int type;
        bool supported;
    } cases[] = {{"ogg", 14, false}, {"MP3", 13, true}, {"mp2", 13, true}, {"wav", 20, true}, {"it", 10, true},
                 {"xm", 21, true},   {"s3m", 17, true}, {"Mod", 12, true}, {"flac", 0, false}, {"", 0, false}};
    AudioModule module;
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetSoundTypeFromExtension(c.extension), c.type) << c.extension;
        EXPECT_EQ(module.IsFormatSupported(c.extension), c.supported) << c.extension;
    }
}

namespace
{
double gScriptedNow = 0.0;
double ScriptedNow()
{
    return gScriptedNow;
}
} // namespace

// Headless runs write what they mix to a file at the pace of their frames, whatever rate
// the frames run at: a clip played in a frame has been mixed whole by the frame in which its
// length of game time has passed (a one-shot's object goes then), and the file holds as
// much sound as the frames took.
TEST_F(AudioFixture, TheWavSinkMixesEachFramesOwnTimeSoAClipIsWholeAfterItsLength)
{
    for (const int rate : {30, 60, 50})
    {
        SCOPED_TRACE(rate);
        const std::string path = TestTempFolder("audio") + "/frames" + std::to_string(rate) + ".wav";
        AudioKit::SetOutputOverride(AudioKit::kOutputWavWriter, path.c_str());
        if (rate == 30)
            StartAudio();
        else
            manager->ResetAudioSystem();
        gScriptedNow = 0.0;
        SetTimeManagerRealtimeClock(&ScriptedNow);
        TimeManager& time = GetTimeManager();
        time.ResetClocks(0);
        // 0.1 s at a constant level, loaded from its resource file on the first play.
        AudioClip& level = MakeClip(std::vector<int16_t>(4800, 16384));
        const int frames = int(std::ceil(0.1 * rate - 1e-9));
        AudioSource& source = MakeSource();
        source.SetAudioClip(&level);
        for (int frame = 0; frame < frames + 10; ++frame)
        {
            gScriptedNow += 1.0 / rate;
            time.Update();
            if (frame == 0)
                source.Play(0.0);
            UpdateAudio();
        }
        // The source goes with its system: the next one starts with a fresh system.
        DestroyGameObjectHierarchy(*objects.back());
        objects.pop_back();
        manager->ShutdownAudioSystem();
        SetTimeManagerRealtimeClock(nullptr);
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AudioKit::DecodedAudio decoded;
        ASSERT_EQ(AudioKit::DecodeSoundData(bytes.data(), bytes.size(), AudioKit::kSoundTypeWAV, false,
                                            AudioKit::RawLayout(), &decoded),
                  AudioKit::kOk);
        // The frames' times add up in doubles: the last fraction of a frame may wait.
        EXPECT_NEAR(double(decoded.frames), double(frames + 10) * 48000.0 / rate, 1.0);
        // What the frames up to the clip's end of game time mixed holds the whole clip.
        const unsigned byTheEnd = unsigned(std::lround(frames * 48000.0 / rate));
        unsigned heard = 0, late = 0;
        for (unsigned n = 0; n < decoded.frames; ++n)
            if (decoded.samples[n * 2] != 0.0f)
                ++(n < byTheEnd ? heard : late);
        EXPECT_EQ(heard, 4800u);
        EXPECT_EQ(late, 0u);
    }
    AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
}

// A reset closes the kit, which frees every channel group it made: each source lets go of its
// own pair then, whether it plays, was stopped or has no clip. A stopped source plays again
// through a fresh pair afterwards, and sources destroyed after the reset free nothing twice.
TEST_F(AudioFixture, AResetLetsEverySourceGoOfItsGroupsWhateverItsState)
{
    StartAudio();
    AudioClip& sine = MakeClip(clip);
    const auto groups = [this] { return manager->GetFMODSystem()->GetState()->groups.size(); };
    const size_t ownGroups = groups();
    MakePlayingSource(sine);
    AudioSource& stopped = MakePlayingSource(sine);
    stopped.Stop(true);
    UpdateAudio();
    ASSERT_FALSE(stopped.IsInPlayingList());
    MakeSource(); // no clip: its play on awake made its pair all the same
    EXPECT_EQ(groups(), ownGroups + 6);

    manager->ResetAudioSystem();
    EXPECT_EQ(groups(), ownGroups) << "only the manager's tree after the reset";
    stopped.Play(0.0);
    UpdateAudio();
    EXPECT_EQ(groups(), ownGroups + 2);
    const std::vector<float> out = Pump(100);
    for (unsigned n = 0; n < 100; ++n)
        ASSERT_EQ(out[n * 2], clip[n] / 32768.0f) << n;

    manager->ResetAudioSystem();
    for (Orvex::GameObject* object : objects)
        DestroyGameObjectHierarchy(*object);
    objects.clear();
    EXPECT_EQ(groups(), ownGroups);
    UpdateAudio();
}
