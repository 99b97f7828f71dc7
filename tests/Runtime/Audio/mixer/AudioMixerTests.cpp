#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioEffectBridge.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/mixer/AudioMixerEffects.h"
#include "Runtime/Audio/mixer/AudioMixerMath.h"
#include "Runtime/Audio/mixer/AudioMixerRuntime.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

using audiotest::AudioFixture;

namespace
{
const float kNotSet = -std::numeric_limits<float>::infinity();

// A mixer constant built in code: the vectors own what the constant points at.
struct MixerSpec
{
    std::vector<AudioMixerConstant::Group> groups;
    std::vector<AudioMixerConstant::Effect> effects;
    std::vector<std::vector<float>> snapshotValues;
    std::vector<int32_t> snapshotTransitions;
    std::vector<std::vector<AudioMixerConstant::TransitionOverride>> overrides;
    std::vector<uint32_t> exposed;
    uint32_t sideChainBuffers = 0;
    std::vector<std::array<uint8_t, 16>> ids;
    std::vector<std::string> names;
    std::vector<const char*> namePointers;
    std::vector<AudioMixerConstant::Snapshot> snapshots;
    AudioMixerConstant constant = {};

    int AddGroup(int parent, int volumeParameter, int pitchParameter = -1)
    {
        groups.push_back({parent, volumeParameter, pitchParameter, false, false, false});
        return int(groups.size()) - 1;
    }
    int AddEffect(int type, int group, int mixLevelParameter = -1, int sendTarget = -1)
    {
        effects.push_back({type, group, sendTarget, mixLevelParameter, -1, false, 0, nullptr});
        return int(effects.size()) - 1;
    }
    void AddSnapshot(std::vector<float> values, int transition = 0,
                     std::vector<AudioMixerConstant::TransitionOverride> snapshotOverrides = {})
    {
        snapshotValues.push_back(std::move(values));
        snapshotTransitions.push_back(transition);
        overrides.push_back(std::move(snapshotOverrides));
    }
    const AudioMixerConstant::GroupIdentifier& Id(size_t group) const
    {
        return *reinterpret_cast<const AudioMixerConstant::GroupIdentifier*>(ids[group].data());
    }
    const AudioMixerConstant& Build()
    {
        ids.resize(groups.size());
        names.clear();
        for (size_t i = 0; i < groups.size(); ++i)
        {
            ids[i] = {};
            ids[i][0] = uint8_t(i + 1);
            names.push_back(i == 0 ? "Master" : "Group" + std::to_string(i));
        }
        namePointers.clear();
        for (const std::string& name : names)
            namePointers.push_back(name.c_str());
        snapshots.clear();
        for (size_t i = 0; i < snapshotValues.size(); ++i)
            snapshots.push_back({snapshotValues[i].data(), snapshotTransitions[i], uint32_t(overrides[i].size()),
                                 overrides[i].data()});
        constant = {};
        constant.groupCount = uint32_t(groups.size());
        constant.groups = groups.data();
        constant.groupIdentifiers = reinterpret_cast<const AudioMixerConstant::GroupIdentifier*>(ids.data());
        constant.effectCount = uint32_t(effects.size());
        constant.effects = effects.data();
        constant.sideChainBufferCount = sideChainBuffers;
        constant.snapshotCount = uint32_t(snapshots.size());
        constant.parameterCount = snapshotValues.empty() ? 0 : uint32_t(snapshotValues[0].size());
        constant.snapshots = snapshots.data();
        constant.groupNames = namePointers.data();
        constant.exposedParameterCount = uint32_t(exposed.size());
        constant.exposedParameters = exposed.data();
        return constant;
    }
};

class AudioMixerTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        StartAudio();
    }
    void TearDown() override
    {
        for (AudioKit::Sound* sound : sounds)
            sound->release();
        sounds.clear();
        AudioFixture::TearDown();
    }

    // A kit channel of the test clip playing in the group.
    void PlayInGroup(AudioKit::ChannelGroup* group)
    {
        const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(clip.data(), unsigned(clip.size()), 1, 48000);
        const std::string path = TestTempFolder("audio-mixer") + "/clip" + std::to_string(sounds.size()) + ".wav";
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), std::streamsize(wav.size()));
        AudioKit::Sound* sound = nullptr;
        ASSERT_EQ(manager->GetFMODSystem()->createSound(path.c_str(),
                                                        AudioKit::kModeSoftware | AudioKit::kModeCreateSample | AudioKit::kModeLoopOff,
                                                        nullptr, &sound),
                  AudioKit::kOk);
        sounds.push_back(sound);
        AudioKit::Channel* channel = nullptr;
        ASSERT_EQ(manager->GetFMODSystem()->playSound(-1, sound, true, &channel), AudioKit::kOk);
        ASSERT_EQ(channel->setChannelGroup(group), AudioKit::kOk);
        ASSERT_EQ(channel->setPaused(false), AudioKit::kOk);
    }
    AudioKit::ChannelGroup* Group(AudioMixer& mixer, MixerSpec& spec, size_t index)
    {
        return mixer.GetGroupChannelGroup(spec.Id(index));
    }

    std::vector<AudioKit::Sound*> sounds;
};

TEST(AudioMixerMath, DecibelsBecomeGainsAndTransitionsFollowTheirCurves)
{
    EXPECT_EQ(DecibelToGain(-80.0f), 0.0f);
    EXPECT_EQ(DecibelToGain(-120.0f), 0.0f);
    EXPECT_NEAR(DecibelToGain(0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(DecibelToGain(-6.0f), 0.501f, 0.002f);
    EXPECT_NEAR(DecibelToPower(-10.0f), 0.1f, 0.001f);
    EXPECT_EQ(SmoothingCoefficient(0.5f, 0.0f), 1.0f);
    EXPECT_NEAR(SmoothingCoefficient(0.5f, 1.0f), 0.5f, 1e-5f);
    const struct
    {
        int type;
        float t, expected;
    } cases[] = {{0, 0.25f, 2.5f}, {1, 0.5f, 5.0f}, {2, 0.5f, 2.5f}, {3, 0.25f, 5.0f}, {4, 0.0f, 0.0f},
                 {4, 0.001f, 10.0f}, {5, 0.999f, 0.0f}, {5, 1.0f, 10.0f}, {9, 0.5f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TransitionValue(c.type, 0.0f, 10.0f, c.t), c.expected) << c.type << " at " << c.t;
}

TEST_F(AudioMixerTest, AGroupPlaysThroughItsFaderAtItsSnapshotVolume)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddGroup(0, 1);
    spec.AddSnapshot({0.0f, -6.0f});
    AudioMixer mixer(&spec.Build(), "Music");
    mixer.UpdateRouting();
    PlayInGroup(Group(mixer, spec, 1));
    const float gain = DecibelToGain(-6.0f);
    const std::vector<float> out = Pump(8192);
    // The fader ramps to its target over the first block, then holds it (to the float
    // rounding of a ramp's steps).
    for (unsigned n = 4096; n < 8192; ++n)
        ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * gain, 2e-5f) << n;
}

TEST_F(AudioMixerTest, StartSnapshotsAreClampedToTheSnapshotsThereAre)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddSnapshot({-1.0f});
    spec.AddSnapshot({-2.0f});
    spec.AddSnapshot({-3.0f});
    const AudioMixerConstant& constant = spec.Build();
    for (auto [start, expected] : {std::pair<int, int>{7, 2}, {-1, 0}, {1, 1}})
    {
        AudioMixer mixer(&constant);
        mixer.SetStartSnapshot(start);
        ASSERT_TRUE(mixer.EnsureInitialized());
        EXPECT_EQ(mixer.GetRuntime()->currentSnapshot, expected) << start;
        EXPECT_EQ(mixer.GetRuntime()->currentValues[0], -1.0f - float(expected)) << start;
    }
}

TEST_F(AudioMixerTest, JumpTransitionsSwitchAtTheStartOrAtTheEnd)
{
    const struct
    {
        const char* label;
        int type;
        bool asOverride;
        float midway;
    } cases[] = {{"type 4", 4, false, -80.0f}, {"type 5", 5, false, 0.0f}, {"type 5 as an override", 5, true, 0.0f}};
    for (const auto& c : cases)
    {
        MixerSpec spec;
        spec.AddGroup(-1, 0);
        spec.AddSnapshot({0.0f});
        if (c.asOverride)
            spec.AddSnapshot({-80.0f}, 0, {{0, c.type}});
        else
            spec.AddSnapshot({-80.0f}, c.type);
        AudioMixer mixer(&spec.Build());
        ASSERT_TRUE(mixer.EnsureInitialized());
        AudioMixerRuntime& runtime = *mixer.GetRuntime();
        // Starting a transition is the asset's scripting side: done here by hand.
        runtime.startValues = runtime.currentValues;
        runtime.currentSnapshot = 1;
        runtime.transitionTime = 1.0f;
        runtime.transitionProgress = 0.0f;
        mixer.Update(0.25f);
        EXPECT_EQ(runtime.currentValues[0], c.midway) << c.label;
        mixer.Update(0.75f);
        EXPECT_EQ(runtime.currentValues[0], -80.0f) << c.label;
        EXPECT_EQ(runtime.groups[0].blockB.targetGain, 0.0f) << c.label;
    }
}

TEST_F(AudioMixerTest, AnExposedValueOverridesTheSnapshotUntilItIsUnset)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddSnapshot({-3.0f});
    spec.exposed = {0};
    AudioMixer mixer(&spec.Build());
    ASSERT_TRUE(mixer.EnsureInitialized());
    AudioMixerRuntime& runtime = *mixer.GetRuntime();
    runtime.exposedValues[0] = -20.0f;
    mixer.Update(0.02f);
    EXPECT_EQ(runtime.currentValues[0], -20.0f);
    EXPECT_NEAR(runtime.groups[0].blockB.targetGain, DecibelToGain(-20.0f), 1e-7f);
    runtime.exposedValues[0] = kNotSet;
    mixer.Update(0.02f);
    EXPECT_EQ(runtime.currentValues[0], -3.0f);
}

TEST_F(AudioMixerTest, SoloingAGroupMutesEveryGroupOutsideItsBranch)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0); // master
    spec.AddGroup(0, 0);  // 1: A
    spec.AddGroup(0, 0);  // 2: B
    spec.AddGroup(1, 0);  // 3: below A
    spec.AddSnapshot({0.0f});
    spec.groups[1].solo = true;
    AudioMixer mixer(&spec.Build());
    mixer.UpdateRouting();
    AudioKit::ChannelGroup* muteGroup = mixer.GetRuntime()->muteGroup;
    EXPECT_EQ(Group(mixer, spec, 0), muteGroup);
    EXPECT_EQ(Group(mixer, spec, 2), muteGroup);
    EXPECT_EQ(Group(mixer, spec, 1), mixer.GetRuntime()->groups[1].group);
    EXPECT_EQ(Group(mixer, spec, 3), mixer.GetRuntime()->groups[3].group);
    // The soloed group still sounds through its parent's channel group.
    PlayInGroup(Group(mixer, spec, 3));
    const std::vector<float> out = Pump(1000);
    EXPECT_EQ(out[200], clip[100] / 32768.0f);

    spec.groups[1].solo = false;
    spec.groups[2].mute = true;
    mixer.ApplyMuteSolo();
    EXPECT_EQ(Group(mixer, spec, 0), mixer.GetRuntime()->groups[0].group);
    EXPECT_EQ(Group(mixer, spec, 2), muteGroup);
    const uint8_t unknown[16] = {0xEE};
    EXPECT_EQ(mixer.GetGroupChannelGroup(unknown), nullptr);
}

TEST_F(AudioMixerTest, ASendFeedsItsReceiveAndASendWithoutOneMakesNothing)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddGroup(0, 0);                         // 1: source group
    spec.AddGroup(0, 0);                         // 2: return group
    spec.AddEffect(AudioMixerConstant::kEffectSend, 1, 1, 1); // sends to effect 1
    spec.AddEffect(AudioMixerConstant::kEffectReceive, 2);
    spec.AddEffect(AudioMixerConstant::kEffectSend, 1, 2, -1); // no target
    spec.sideChainBuffers = 1;
    spec.AddSnapshot({0.0f, -6.0f, 0.0f});
    AudioMixer mixer(&spec.Build());
    LogCapture log;
    mixer.UpdateRouting();
    EXPECT_TRUE(log.messages.empty());
    AudioMixerRuntime& runtime = *mixer.GetRuntime();
    EXPECT_NE(runtime.effects[0].unit, nullptr);
    EXPECT_NE(runtime.effects[1].unit, nullptr);
    EXPECT_EQ(runtime.effects[2].unit, nullptr);
    EXPECT_EQ(runtime.effects[0].sideChainBuffer, runtime.effects[1].sideChainBuffer);
    PlayInGroup(Group(mixer, spec, 1));
    const float level = DecibelToGain(-6.0f);
    const std::vector<float> out = Pump(8192);
    // The first block starts the clock, so the receive hears the send from the next on.
    for (unsigned n = 4096; n < 8192; ++n)
        ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * (1.0f + level), 1e-5f) << n;
}

TEST_F(AudioMixerTest, AGroupWithAnEmbeddedFaderGetsNoSecondGain)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddGroup(0, 1);
    spec.AddEffect(AudioMixerConstant::kEffectEmbeddedFader, 1);
    spec.AddSnapshot({0.0f, -6.0f});
    AudioMixer mixer(&spec.Build());
    mixer.UpdateRouting();
    AudioMixerRuntime& runtime = *mixer.GetRuntime();
    EXPECT_EQ(runtime.groups[1].fader, nullptr);
    EXPECT_NE(runtime.groups[0].fader, nullptr);
    EXPECT_NEAR(runtime.groups[1].blockA.targetGain, DecibelToGain(-6.0f), 1e-7f);
    EXPECT_EQ(runtime.groups[1].blockB.targetGain, 1.0f);
    PlayInGroup(Group(mixer, spec, 1));
    const std::vector<float> out = Pump(8192);
    for (unsigned n = 4096; n < 8192; ++n)
        ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * DecibelToGain(-6.0f), 2e-5f) << n;
}

TEST_F(AudioMixerTest, AMixerWithSuspensionStartsSuspendedAndResumesWhenSomethingPlays)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddSnapshot({0.0f});
    AudioMixer mixer(&spec.Build());
    mixer.SetSuspend(true, -80.0f);
    mixer.UpdateRouting();
    EXPECT_TRUE(IsAudioMixerRuntimeSuspended(*mixer.GetRuntime()));
    PlayInGroup(Group(mixer, spec, 0));
    EXPECT_EQ(Pump(100)[20], 0.0f);
    mixer.Update(0.02f);
    EXPECT_FALSE(IsAudioMixerRuntimeSuspended(*mixer.GetRuntime()));
    const std::vector<float> out = Pump(100);
    EXPECT_NE(out[20], 0.0f);
}

TEST_F(AudioMixerTest, ResumingAMixerResumesEveryMixerUpItsOutputChain)
{
    MixerSpec parentSpec, childSpec;
    parentSpec.AddGroup(-1, 0);
    parentSpec.AddGroup(0, 1);
    parentSpec.AddSnapshot({0.0f, 0.0f});
    childSpec.AddGroup(-1, 0);
    childSpec.AddSnapshot({0.0f});
    AudioMixer parent(&parentSpec.Build(), "Parent");
    AudioMixer child(&childSpec.Build(), "Child");
    parent.SetSuspend(true, -80.0f);
    child.SetSuspend(true, -80.0f);
    child.SetOutput(&parent, &parentSpec.Id(1));
    ASSERT_TRUE(child.EnsureInitialized());
    ASSERT_TRUE(IsAudioMixerRuntimeSuspended(*child.GetRuntime()));
    ASSERT_TRUE(IsAudioMixerRuntimeSuspended(*parent.GetRuntime()));
    child.ResumeProcessingChain();
    EXPECT_FALSE(IsAudioMixerRuntimeSuspended(*child.GetRuntime()));
    EXPECT_FALSE(IsAudioMixerRuntimeSuspended(*parent.GetRuntime()));
    // Resuming a running mixer holds off its next suspension for a second of samples.
    EXPECT_EQ(child.GetRuntime()->groups[0].blockB.suspendCountdown, -1);
    child.ResumeProcessingChain();
    EXPECT_EQ(child.GetRuntime()->groups[0].blockB.suspendCountdown, 48000);
    EXPECT_EQ(parent.GetRuntime()->groups[0].blockB.suspendCountdown, 48000);
    child.Update(0.02f);
    EXPECT_FALSE(IsAudioMixerRuntimeSuspended(*child.GetRuntime()));
}

TEST_F(AudioMixerTest, AMissingPluginEffectIsReportedAndLeftOut)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddEffect(AudioMixerConstant::kEffectPluginBase, 0);
    spec.AddSnapshot({0.0f});
    const char* const plugins[] = {"Shimmer"};
    AudioMixerConstant constant = spec.Build();
    constant.pluginEffectNames = plugins;
    AudioMixer mixer(&constant);
    LogCapture log;
    ASSERT_TRUE(mixer.EnsureInitialized());
    EXPECT_TRUE(log.Contains("Audio effect Shimmer could not be found. Check that the project contains the correct native "
                             "audio plugin libraries and that the importer settings are set up correctly."));
    EXPECT_EQ(mixer.GetRuntime()->effects[0].unit, nullptr);
}

TEST_F(AudioMixerTest, TheAudioManagerUpdatesItsMixersAndReleasesThemWithTheAudioSystem)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddSnapshot({-6.0f});
    AudioMixer mixer(&spec.Build());
    manager->AddMixer(&mixer);
    EXPECT_EQ(mixer.GetRuntime(), nullptr);
    UpdateAudio();
    ASSERT_NE(mixer.GetRuntime(), nullptr);
    EXPECT_EQ(mixer.GetRuntime()->currentValues[0], -6.0f);
    manager->ResetAudioSystem();
    EXPECT_EQ(mixer.GetRuntime(), nullptr);
    UpdateAudio();
    EXPECT_NE(mixer.GetRuntime(), nullptr);
    manager->RemoveMixer(&mixer);
}

TEST_F(AudioMixerTest, ASourceOnAMixerGroupPlaysThroughItAndFollowsItsMuting)
{
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddGroup(0, 1);
    spec.AddSnapshot({0.0f, -6.0f});
    auto mixer = std::make_unique<AudioMixer>(&spec.Build(), "Music");
    manager->AddMixer(mixer.get());
    AudioSource& source = MakeSource();
    source.SetAudioClip(&MakeClip(clip));
    source.SetOutputAudioMixerGroup(mixer.get(), &spec.Id(1));
    source.Play(0.0);
    UpdateAudio();
    ASSERT_NE(mixer->GetRuntime(), nullptr);
    const float gain = DecibelToGain(-6.0f);
    std::vector<float> out = Pump(8192);
    for (unsigned n = 4096; n < 8192; ++n)
        ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * gain, 2e-5f) << n;

    // Muting the group reroutes the playing source into the mute group at once.
    spec.groups[1].mute = true;
    mixer->ApplyMuteSolo();
    out = Pump(4096);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    spec.groups[1].mute = false;
    mixer->ApplyMuteSolo();
    out = Pump(4096);
    for (unsigned n = 0; n < 4096; ++n)
        ASSERT_NEAR(out[n * 2], clip[12288 + n] / 32768.0f * gain, 2e-5f) << n;

    // A mixer going away hands its sources back to the listener's groups.
    mixer.reset();
    EXPECT_EQ(source.GetOutputAudioMixer(), nullptr);
    out = Pump(4096);
    for (unsigned n = 0; n < 4096; ++n)
        ASSERT_EQ(out[n * 2], clip[16384 + n] / 32768.0f) << n;
}

TEST_F(AudioMixerTest, AMixerPlaysIntoAnotherMixersGroupOrStraightOutWhenThatGroupIsUnknown)
{
    MixerSpec parentSpec;
    parentSpec.AddGroup(-1, 0);
    parentSpec.AddGroup(0, 1);
    parentSpec.AddSnapshot({0.0f, -6.0f});
    AudioMixer parent(&parentSpec.Build(), "Parent");
    const uint8_t unknown[16] = {0xEE};
    const struct
    {
        const AudioMixerConstant::GroupIdentifier* output;
        float gain;
        bool logs;
    } cases[] = {{&parentSpec.Id(1), DecibelToGain(-6.0f), false}, {&unknown, 1.0f, true}};
    for (const auto& c : cases)
    {
        MixerSpec spec;
        spec.AddGroup(-1, 0);
        spec.AddSnapshot({0.0f});
        AudioMixer child(&spec.Build(), "Child");
        child.SetOutput(&parent, c.output);
        LogCapture log;
        ASSERT_TRUE(child.EnsureInitialized());
        EXPECT_EQ(log.Contains("Invalid AudioMixerGroup output for mixer: Child, routing directly to device output."), c.logs);
        PlayInGroup(Group(child, spec, 0));
        const std::vector<float> out = Pump(8192);
        for (unsigned n = 4096; n < 8192; ++n)
            ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * c.gain, 2e-5f) << n;
        for (AudioKit::Sound* sound : sounds)
            sound->release();
        sounds.clear();
    }
}

namespace
{
int HalvePlugin(AudioEffectState*, float* in, float* out, unsigned length, int inChannels, int)
{
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return 0;
}
AudioEffectDefinition gHalver;
const AudioEffectDefinition* const gHalverList[] = {&gHalver};
const AudioPluginLibrarySource kHalverLibrary = {[] { return 1; },
                                                 [](int, int* count) -> const AudioEffectDefinition* const* {
                                                     *count = 1;
                                                     return gHalverList;
                                                 }};
} // namespace

TEST_F(AudioMixerTest, AnEffectAtAMixLevelBlendsWithTheDryPathBesideIt)
{
    gHalver = {};
    gHalver.structSize = sizeof(AudioEffectDefinition);
    gHalver.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    std::strncpy(gHalver.name, "Halver", sizeof(gHalver.name) - 1);
    gHalver.process = HalvePlugin;
    SetAudioPluginLibrarySource(&kHalverLibrary);
    struct Restore
    {
        ~Restore()
        {
            ClearAudioEffectRegistry();
            SetAudioPluginLibrarySource(nullptr);
        }
    } restore;
    const char* const plugins[] = {"Halver"};
    const struct
    {
        float levelDB, gain; // the effect's level; what reaches the output
    } cases[] = {
        {0.0f, 0.5f},                                                                    // the effect alone
        {-6.0f, 0.5f * DecibelToGain(-6.0f) + (1.0f - DecibelToGain(-6.0f))},            // a blend
        {-80.0f, 1.0f},                                                                  // the effect off: dry
    };
    for (const auto& c : cases)
    {
        MixerSpec spec;
        spec.AddGroup(-1, 0);
        spec.AddEffect(AudioMixerConstant::kEffectPluginBase, 0, 1);
        spec.AddSnapshot({0.0f, c.levelDB});
        AudioMixerConstant constant = spec.Build();
        constant.pluginEffectNames = plugins;
        AudioMixer mixer(&constant);
        ASSERT_TRUE(mixer.EnsureInitialized());
        ASSERT_NE(mixer.GetRuntime()->effects[0].unit, nullptr);
        PlayInGroup(Group(mixer, spec, 0));
        const std::vector<float> out = Pump(8192);
        for (unsigned n = 4096; n < 8192; ++n)
            ASSERT_NEAR(out[n * 2], clip[n] / 32768.0f * c.gain, 2e-5f) << c.levelDB << " " << n;
        for (AudioKit::Sound* sound : sounds)
            sound->release();
        sounds.clear();
    }
}

TEST_F(AudioMixerTest, APluginNameThatFillsItsWholeFieldIsFound)
{
    gHalver = {};
    gHalver.structSize = sizeof(AudioEffectDefinition);
    gHalver.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    std::memset(gHalver.name, 'H', sizeof(gHalver.name)); // no terminating zero
    gHalver.create = [](AudioEffectState*) { return 0; }; // the bytes after the name are not zero
    gHalver.process = HalvePlugin;
    SetAudioPluginLibrarySource(&kHalverLibrary);
    struct Restore
    {
        ~Restore()
        {
            ClearAudioEffectRegistry();
            SetAudioPluginLibrarySource(nullptr);
        }
    } restore;
    const std::string name(sizeof(gHalver.name), 'H');
    const char* const plugins[] = {name.c_str()};
    MixerSpec spec;
    spec.AddGroup(-1, 0);
    spec.AddEffect(AudioMixerConstant::kEffectPluginBase, 0);
    spec.AddSnapshot({0.0f});
    AudioMixerConstant constant = spec.Build();
    constant.pluginEffectNames = plugins;
    AudioMixer mixer(&constant);
    LogCapture log;
    ASSERT_TRUE(mixer.EnsureInitialized());
    EXPECT_NE(mixer.GetRuntime()->effects[0].unit, nullptr);
    EXPECT_TRUE(log.messages.empty());
}

TEST(AudioMixerEffects, TheDuckerGainsDownOnALoudSideChainAndAZeroKneeIsTakenAsOne)
{
    const AudioEffectDefinition& duck = GetMixerEffectDefinition(kMixerEffectDuckVolume);
    EXPECT_STREQ(duck.name, "Duck Volume");
    ASSERT_EQ(duck.parameterCount, 7u);
    EXPECT_STREQ(duck.parameterDefinitions[6].name, "Sidechain Mix");
    for (float knee : {0.0f, 10.0f})
    {
        AudioEffectState state = {};
        state.sampleRate = 48000;
        std::vector<float> sideChain(512, 0.9f), in(512, 0.5f), out(512, 0.0f);
        state.sideChainBuffer = sideChain.data();
        ASSERT_EQ(duck.create(&state), 0);
        duck.setFloatParameter(&state, 5, knee);
        duck.setFloatParameter(&state, 2, 0.0f); // instant attack
        ASSERT_EQ(DuckVolumeProcess(&state, in.data(), out.data(), 256, 2, 2), 0);
        EXPECT_LT(out[511], 0.5f) << knee;
        EXPECT_TRUE(std::isfinite(out[511])) << knee;
        float level = 0.0f;
        char text[16] = {0};
        duck.getFloatParameter(&state, 0, &level, text);
        EXPECT_NEAR(level, 10.0f * std::log10(0.81f), 0.1f) << knee;
        duck.release(&state);
    }
}

TEST(AudioMixerEffects, SendsAddTheirLevelAndAFaderNearUnityPassesTheBlock)
{
    AudioMixerSendLevel level = {0.0f};
    AudioEffectState send = {};
    std::vector<float> sideChain(8, 0.0f), in(8, 0.5f), out(8, 0.0f);
    send.sideChainBuffer = sideChain.data();
    send.userData = &level;
    SendProcess(&send, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(sideChain[7], 0.0f);
    EXPECT_EQ(out[7], 0.5f);
    level.mixLevel = 0.5f;
    SendProcess(&send, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(sideChain[7], 0.25f);
    AudioEffectState receive = send;
    ReceiveProcess(&receive, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(out[7], 0.75f);

    AudioMixerFaderBlock block = {};
    block.flags = AudioMixerFaderBlock::kApplyGain | AudioMixerFaderBlock::kMeter;
    block.targetGain = 1.0005f;
    block.currentGain = 0.5f;
    InitFaderCoefficients(block, 48000.0f);
    AudioEffectState fader = {};
    fader.userData = &block;
    FaderProcess(&fader, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(block.currentGain, 0.5f);
    EXPECT_EQ(block.maxPeak, 0.5f);
    block.targetGain = 0.0f;
    FaderProcess(&fader, in.data(), out.data(), 4, 2, 2);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[6], 0.5f * 0.125f);
    EXPECT_EQ(block.currentGain, 0.0f);
}
} // namespace
