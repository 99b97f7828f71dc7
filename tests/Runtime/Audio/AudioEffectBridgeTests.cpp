#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "Runtime/Audio/AudioEffectBridge.h"
#include "Runtime/Audio/AudioHostClock.h"
#include "Runtime/Audio/AudioManager.h"
#include "tests/Runtime/Audio/AudioTestSupport.h"

using audiotest::AudioFixture;

namespace
{
std::vector<std::string> gCalls;
float gSideChainAtEntry = -1.0f;
uint32_t gFlagsAtEntry = 0;
uint32_t gRateAtEntry = 0;

int Create(AudioEffectState* state)
{
    gCalls.push_back("create " + std::string(static_cast<const char*>(state->userData)));
    return 0;
}
int ReleaseCallback(AudioEffectState*)
{
    gCalls.push_back("release");
    return 0;
}
// Halves the signal; records the side-chain value it found.
int Halve(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int)
{
    if (state->sideChainBuffer)
        gSideChainAtEntry = state->sideChainBuffer[0];
    gFlagsAtEntry = state->flags;
    gRateAtEntry = state->sampleRate;
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return 0;
}
int Failing(AudioEffectState*, int, float)
{
    return 3;
}

AudioEffectDefinition Definition(const char* name, AudioEffectParameterDefinition* parameters = nullptr,
                                 uint32_t parameterCount = 0, uint64_t flags = 0)
{
    AudioEffectDefinition definition = {};
    definition.structSize = sizeof(AudioEffectDefinition);
    definition.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    definition.parameterCount = parameterCount;
    definition.flags = flags;
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.create = Create;
    definition.release = ReleaseCallback;
    definition.process = Halve;
    definition.parameterDefinitions = parameters;
    definition.setFloatParameter = Failing;
    return definition;
}

// Two libraries the test changes between sweeps.
std::vector<std::vector<const AudioEffectDefinition*>> gLibraries;
const AudioPluginLibrarySource kLibraries = {
    [] { return int(gLibraries.size()); },
    [](int library, int* count) -> const AudioEffectDefinition* const* {
        *count = int(gLibraries[size_t(library)].size());
        return gLibraries[size_t(library)].data();
    }};

class AudioEffectBridgeTest : public AudioFixture
{
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        StartAudio();
        gCalls.clear();
        gLibraries.clear();
        SetAudioPluginLibrarySource(&kLibraries);
    }
    void TearDown() override
    {
        ClearAudioEffectRegistry();
        SetAudioPluginLibrarySource(nullptr);
        GetAudioHostClock().clock = 0;
        AudioFixture::TearDown();
    }
};

TEST_F(AudioEffectBridgeTest, ADefinitionBecomesAKitDescriptionWithItsParameters)
{
    AudioEffectHandle* none = WrapEffectDefinition(Definition("Plain"), false);
    EXPECT_EQ(GetEffectHandleKitDescription(*none).parameterCount, 0);
    EXPECT_EQ(GetEffectHandleKitDescription(*none).parameters, nullptr);
    DestroyEffectHandle(none);

    AudioEffectParameterDefinition parameters[2] = {{"Gain", "dB", "How loud", -80, 20, 0, 1, 1},
                                                    {"Time", "s", nullptr, 0, 10, 0.5f, 1, 3}};
    AudioEffectHandle* handle = WrapEffectDefinition(Definition("Two", parameters, 2), false);
    parameters[0].max = 99; // the description keeps its own copy
    const AudioKit::DSPDescription& kit = GetEffectHandleKitDescription(*handle);
    EXPECT_STREQ(kit.name, "Two");
    ASSERT_EQ(kit.parameterCount, 2);
    EXPECT_STREQ(kit.parameters[0].name, "Gain");
    EXPECT_STREQ(kit.parameters[0].label, "dB");
    EXPECT_STREQ(kit.parameters[0].description, "How loud");
    EXPECT_EQ(kit.parameters[0].max, 20.0f);
    EXPECT_STREQ(kit.parameters[1].description, "");
    EXPECT_EQ(kit.parameters[1].defaultValue, 0.5f);
    EXPECT_EQ(GetEffectHandleDefinition(*handle)->parameterDefinitions[0].max, 20.0f);
    DestroyEffectHandle(handle);
}

TEST_F(AudioEffectBridgeTest, AUnitRunsTheDefinitionInTheMixAndGoesWithItsHandle)
{
    AudioEffectParameterDefinition level = {"Level", "", nullptr, 0, 1, 1, 1, 1};
    AudioEffectHandle* handle = WrapEffectDefinition(Definition("Halver", &level, 1), true);
    char user[] = "mine";
    AudioKit::DSP* unit = CreateEffectUnit(*handle, *manager->GetFMODSystem(), user, nullptr);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(GetEffectHandleReferenceCount(*handle), 2);
    EXPECT_EQ(gCalls, std::vector<std::string>{"create mine"});
    // A failing callback answers the kit's unsupported code.
    EXPECT_EQ(unit->setParameter(0, 1.0f), AudioKit::kErrUnsupported);
    ASSERT_EQ(manager->GetChannelGroup_FX_UseVolume()->addDSP(unit, nullptr), AudioKit::kOk);
    AudioClip& sine = MakeClip(clip);
    MakePlayingSource(sine);
    const std::vector<float> out = Pump(1000);
    for (unsigned n = 0; n < 1000; ++n)
        ASSERT_FLOAT_EQ(out[n * 2], clip[n] / 32768.0f * 0.5f) << n;
    DestroyEffectHandle(handle);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create mine", "release"}));
}

TEST_F(AudioEffectBridgeTest, AUnitStillAliveWhenTheKitClosesEndsWithItsRelease)
{
    AudioEffectHandle* handle = WrapEffectDefinition(Definition("Leftover"), true);
    char user[] = "left";
    ASSERT_NE(CreateEffectUnit(*handle, *manager->GetFMODSystem(), user, nullptr), nullptr);
    manager->ResetAudioSystem();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"create left", "release"}));
    // The unit's state is gone from the handle, so destroying the handle touches no freed unit.
    EXPECT_EQ(GetEffectHandleReferenceCount(*handle), 1);
    DestroyEffectHandle(handle);
    EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(AudioEffectBridgeTest, ASideChainIsClearedAfterAContiguousBlockAndBeforeOneAfterAGap)
{
    AudioEffectHandle* handle =
        WrapEffectDefinition(Definition("Target", nullptr, 0, AudioEffectDefinition::kFlagSideChainTarget), true);
    std::vector<float> sideChain(2 * 256, 0.0f);
    char user[] = "target";
    AudioKit::DSP* unit = CreateEffectUnit(*handle, *manager->GetFMODSystem(), user, sideChain.data());
    ASSERT_NE(unit, nullptr);
    AudioKit::DSPState state = {unit, nullptr};
    std::vector<float> in(512, 1.0f), out(512, 0.0f);
    const AudioKit::DSPDescription& kit = GetEffectHandleKitDescription(*handle);
    const struct
    {
        uint64_t clock;
        float entry;
        float after;
    } blocks[] = {{256, 0.7f, 0.0f}, {512, 0.7f, 0.0f}, {2048, 0.0f, 0.0f}};
    for (const auto& block : blocks)
    {
        std::fill(sideChain.begin(), sideChain.end(), 0.7f);
        GetAudioHostClock().clock = block.clock;
        ASSERT_EQ(kit.read(&state, in.data(), out.data(), 256, 2, 2), AudioKit::kOk);
        EXPECT_EQ(gSideChainAtEntry, block.entry) << block.clock;
        EXPECT_EQ(sideChain[511], block.after) << block.clock;
    }
    EXPECT_EQ(out[0], 0.5f);
    // Before each block the state takes the host's running and paused bits and its rate.
    const uint32_t status = GetAudioHostClock().status.load();
    const int rate = GetAudioHostClock().sampleRate.load();
    GetAudioHostClock().status = 3u | 0x10u;
    GetAudioHostClock().sampleRate = 22050;
    ASSERT_EQ(kit.read(&state, in.data(), out.data(), 256, 2, 2), AudioKit::kOk);
    EXPECT_EQ(gFlagsAtEntry, 3u | AudioEffectState::kFlagSideChainTarget);
    EXPECT_EQ(gRateAtEntry, 22050u);
    GetAudioHostClock().status = status;
    GetAudioHostClock().sampleRate = rate;
    DestroyEffectHandle(handle);
}

TEST_F(AudioEffectBridgeTest, TheRegistryKeepsOneHandlePerNameAcrossSweepsAndDropsGoneLibraries)
{
    const AudioEffectDefinition echo = Definition("Echo"), echoAgain = Definition("Echo"), chorus = Definition("Chorus");
    gLibraries = {{&echo, &chorus}, {&echoAgain}};
    int count = 0;
    AudioEffectHandle* const* first = GetAudioEffectDefinitions(&count);
    ASSERT_EQ(count, 2);
    const std::vector<AudioEffectHandle*> kept(first, first + count);
    AudioEffectHandle* const* second = GetAudioEffectDefinitions(&count);
    EXPECT_EQ(std::vector<AudioEffectHandle*>(second, second + count), kept);
    gLibraries = {{&echoAgain}};
    AudioEffectHandle* const* third = GetAudioEffectDefinitions(&count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(GetEffectHandleDefinition(*third[0])->name, "Echo");
    gLibraries.clear();
    EXPECT_EQ(GetAudioEffectDefinitions(&count), nullptr);
    EXPECT_EQ(count, 0);
}
} // namespace
