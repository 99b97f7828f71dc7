#include <algorithm>
#include "tests/Platform/AudioKit/AudioKitTestSupport.h"

namespace AudioKitMixerTestsFile
{
using namespace AudioKit;

namespace
{
int gEndCalls = 0;
Result CountEnd(Channel*, ChannelCallbackType type, void*, void*)
{
    if (type == kChannelCallbackEnd)
        ++gEndCalls;
    return kOk;
}
float gRolloffGain = 1.0f;
float gLastDistance = -1.0f;
float FixedRolloff(Channel*, float distance)
{
    gLastDistance = distance;
    return gRolloffGain;
}
Result Halve(DSPState*, float* in, float* out, unsigned length, int inChannels, int)
{
    for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * 0.5f;
    return kOk;
}
// A unit halving the signal, in the group's chain; null when the kit refused it.
DSP* AddHalvingUnit(System& system, ChannelGroup& group)
{
    DSPDescription description = {};
    description.read = Halve;
    DSP* unit = nullptr;
    if (system.createDSP(&description, &unit) != kOk || group.addDSP(unit, nullptr) != kOk)
        return nullptr;
    return unit;
}
} // namespace

TEST_F(PumpedKit, AMonoVoiceAtFullVolumeReachesBothSidesExactlyThenSilence)
{
    Sound* sound = MakeSound(clip);
    Channel* channel = nullptr;
    ASSERT_EQ(system->playSound(-1, sound, false, &channel), kOk);
    gEndCalls = 0;
    channel->setCallback(CountEnd);
    const std::vector<float> out = Pump(48000 + 512);
    for (unsigned n = 0; n < 48000; ++n)
    {
        ASSERT_EQ(out[n * 2], clip[n] / 32768.0f) << n;
        ASSERT_EQ(out[n * 2 + 1], clip[n] / 32768.0f) << n;
    }
    for (unsigned n = 48000; n < 48512; ++n)
        ASSERT_EQ(out[n * 2], 0.0f);
    // The end is told in the update, never on the mixer's side.
    EXPECT_EQ(gEndCalls, 0);
    bool playing = true;
    EXPECT_EQ(channel->isPlaying(&playing), kOk);
    EXPECT_FALSE(playing);
    system->update();
    EXPECT_EQ(gEndCalls, 1);
    EXPECT_EQ(channel->isPlaying(&playing), kErrInvalidHandle);
}

TEST_F(PumpedKit, VolumeGroupsAndPitchScaleAndResample)
{
    struct Case
    {
        float channelVolume, groupVolume, parentVolume, frequencyFactor;
        unsigned endsAfter;
    };
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, 1.0f, 48000}, {1.0f, 0.5f, 0.5f, 1.0f, 48000}, {1.0f, 1.0f, 1.0f, 2.0f, 24000}};
    for (const Case& c : cases)
    {
        ChannelGroup *parent = nullptr, *group = nullptr, *master = nullptr;
        system->getMasterChannelGroup(&master);
        system->createChannelGroup("parent", &parent);
        system->createChannelGroup("child", &group);
        master->addGroup(parent);
        parent->addGroup(group);
        parent->setVolume(c.parentVolume);
        group->setVolume(c.groupVolume);
        Sound* sound = MakeSound(clip);
        Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(-1, sound, true, &channel), kOk);
        channel->setChannelGroup(group);
        channel->setVolume(c.channelVolume);
        channel->setFrequency(48000.0f * c.frequencyFactor);
        channel->setPaused(false);
        const std::vector<float> out = Pump(48100);
        const float gain = c.channelVolume * c.groupVolume * c.parentVolume;
        for (unsigned n = 0; n < c.endsAfter; ++n)
        {
            const float expected = clip[size_t(n * c.frequencyFactor)] / 32768.0f * gain;
            ASSERT_NEAR(out[n * 2], expected, 1e-7f) << n;
        }
        EXPECT_EQ(out[c.endsAfter * 2], 0.0f);
        system->update();
        int playing = -1;
        system->getChannelsPlaying(&playing);
        EXPECT_EQ(playing, 0);
        sound->release();
        group->release();
        parent->release();
    }
}

TEST_F(PumpedKit, BalancePanKeepsBothSidesAtTheCentre)
{
    const std::vector<int16_t> constant(4800, 16384);
    const struct
    {
        float pan, left, right;
    } cases[] = {{0.0f, 0.5f, 0.5f}, {-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.5f}};
    for (const auto& c : cases)
    {
        Sound* sound = MakeSound(constant);
        Channel* channel = nullptr;
        system->playSound(-1, sound, false, &channel);
        channel->setPan(c.pan);
        const std::vector<float> out = Pump(16);
        EXPECT_FLOAT_EQ(out[0], c.left) << c.pan;
        EXPECT_FLOAT_EQ(out[1], c.right) << c.pan;
        sound->release();
    }
}

TEST_F(PumpedKit, ThreeDimensionalGainComesOnlyFromTheRolloffCallbackBlendedByPanLevel)
{
    const std::vector<int16_t> constant(4800, 16384);
    const Vector ahead = {0, 0, 4};
    const struct
    {
        bool callback;
        float panLevel, expected;
    } cases[] = {{false, 1.0f, 0.5f}, {true, 1.0f, 0.125f}, {true, 0.0f, 0.5f}, {true, 0.5f, 0.3125f}};
    for (const auto& c : cases)
    {
        system->set3DRolloffCallback(c.callback ? FixedRolloff : nullptr);
        gRolloffGain = 0.25f;
        Sound* sound = MakeSound(constant, 1, kModeLoopOff | kModeSoftware | kMode3D);
        Channel* channel = nullptr;
        system->playSound(-1, sound, false, &channel);
        channel->set3DAttributes(&ahead, nullptr);
        channel->set3DPanLevel(c.panLevel);
        const std::vector<float> out = Pump(16);
        EXPECT_FLOAT_EQ(out[0], c.expected);
        EXPECT_FLOAT_EQ(out[1], c.expected);
        if (c.callback && c.panLevel > 0)
        {
            EXPECT_FLOAT_EQ(gLastDistance, 4.0f);
        }
        sound->release();
    }
    // A source to the listener's right pans right.
    system->set3DRolloffCallback(nullptr);
    const Vector right = {3, 0, 0};
    Sound* sound = MakeSound(constant, 1, kModeLoopOff | kModeSoftware | kMode3D);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    channel->set3DAttributes(&right, nullptr);
    const std::vector<float> out = Pump(16);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST_F(PumpedKit, ClockDelaysStartAndEndVoicesOnExactFrames)
{
    Pump(1000);
    unsigned hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    EXPECT_EQ(lo, 1000u);
    Sound* sound = MakeSound(clip);
    Channel* channel = nullptr;
    system->playSound(-1, sound, true, &channel);
    channel->setDelay(kDelayDSPClockStart, 0, 1000 + 3000);
    channel->setDelay(kDelayDSPClockEnd, 0, 1000 + 3000 + 100);
    channel->setPaused(false);
    const std::vector<float> out = Pump(4000);
    for (unsigned n = 0; n < 3000; ++n)
        ASSERT_EQ(out[n * 2], 0.0f);
    for (unsigned n = 0; n < 100; ++n)
        ASSERT_EQ(out[(3000 + n) * 2], clip[n] / 32768.0f);
    for (unsigned n = 3100; n < 4000; ++n)
        ASSERT_EQ(out[n * 2], 0.0f);
}

TEST_F(PumpedKit, PausedAndMutedVoicesAreSilentAndPausedOnesHoldTheirPlace)
{
    Sound* sound = MakeSound(clip);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    Pump(100);
    channel->setPaused(true);
    std::vector<float> out = Pump(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    channel->setPaused(false);
    out = Pump(1);
    EXPECT_EQ(out[0], clip[100] / 32768.0f);
    channel->setMute(true);
    out = Pump(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(PumpedKit, LoopingVoicesWrapAtTheirLoopPoints)
{
    const std::vector<int16_t> ramp = {0, 1000, 2000, 3000};
    Sound* sound = MakeSound(ramp, 1, kModeLoopNormal | kModeSoftware);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    const std::vector<float> out = Pump(10);
    for (unsigned n = 0; n < 10; ++n)
        EXPECT_EQ(out[n * 2], ramp[n % 4] / 32768.0f) << n;
}

TEST_F(PumpedKit, VoiceLimitsRefuseOrSilenceWhatIsOverTheCounts)
{
    system->release();
    ASSERT_EQ(System_Create(&system), kOk);
    system->setSoftwareChannels(1);
    ASSERT_EQ(system->init(2, 0, nullptr), kOk);
    const std::vector<int16_t> constant(4800, 8192);
    Sound* sound = MakeSound(constant);
    Channel *first = nullptr, *second = nullptr, *third = nullptr;
    EXPECT_EQ(system->playSound(-1, sound, false, &first), kOk);
    EXPECT_EQ(system->playSound(-1, sound, false, &second), kOk);
    EXPECT_EQ(system->playSound(-1, sound, false, &third), kErrChannelAlloc);
    second->setPriority(0); // the higher priority takes the one real voice
    std::vector<float> out = Pump(16);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    unsigned position = 0;
    first->getPosition(&position, kTimeUnitPCM);
    EXPECT_EQ(position, 16u); // the virtual voice advanced silently
}

TEST_F(PumpedKit, GroupUnitsRunOnTheMixAndPlayedUnitsGenerate)
{
    ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    DSP* unit = AddHalvingUnit(*system, *master);
    ASSERT_NE(unit, nullptr);
    const std::vector<int16_t> constant(4800, 16384);
    Sound* sound = MakeSound(constant);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    std::vector<float> out = Pump(16);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    unit->setBypass(true);
    out = Pump(16);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // The chain: head, the unit, the tail.
    DSP* head = nullptr;
    DSP* below = nullptr;
    master->getDSPHead(&head);
    ASSERT_EQ(head->getInput(0, &below, nullptr), kOk);
    EXPECT_EQ(below, unit);
    EXPECT_EQ(unit->remove(), kOk);
    head->getInput(0, &below, nullptr);
    EXPECT_NE(below, unit);
    unit->release();
}

TEST_F(PumpedKit, StopTellsTheEndAtOnceAndLateCallsAnswerInvalidHandle)
{
    Sound* sound = MakeSound(clip);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    gEndCalls = 0;
    channel->setCallback(CountEnd);
    EXPECT_EQ(channel->stop(), kOk);
    EXPECT_EQ(gEndCalls, 1);
    EXPECT_EQ(channel->setVolume(0.5f), kErrInvalidHandle);
    system->update();
    EXPECT_EQ(gEndCalls, 1);
}

TEST_F(PumpedKit, BackgroundOpensTurnReadyAtTheNextUpdate)
{
    const std::string path = TestTempFolder("audiokit") + "/background.wav";
    WriteBytes(path, EncodeWavPcm16(clip.data(), 100, 1, 48000));
    Sound* sound = nullptr;
    ASSERT_EQ(system->createSound(path.c_str(), kModeNonBlocking | kModeSoftware, nullptr, &sound), kOk);
    OpenState state = kOpenStateReady;
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, kOpenStateLoading);
    Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(-1, sound, false, &channel), kErrNotReady);
    system->update();
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(state, kOpenStateReady);
    EXPECT_EQ(system->playSound(-1, sound, false, &channel), kOk);
}

TEST(AudioKitOutputs, TheWavSinkWritesWhatEachUpdateMixes)
{
    const std::string path = TestTempFolder("audiokit") + "/sink.wav";
    SetOutputOverride(kOutputWavWriter, path.c_str());
    SetHeadlessFrameRate(50);
    System* system = nullptr;
    System_Create(&system);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    OutputType type = kOutputAutodetect;
    system->getOutput(&type);
    EXPECT_EQ(type, kOutputWavWriter);
    const std::vector<int16_t> constant(48000, 16384);
    const std::string clipPath = TestTempFolder("audiokit") + "/constant.wav";
    WriteBytes(clipPath, EncodeWavPcm16(constant.data(), 48000, 1, 48000));
    Sound* sound = nullptr;
    system->createSound(clipPath.c_str(), kModeSoftware, nullptr, &sound);
    system->playSound(-1, sound, false, nullptr);
    for (int i = 0; i < 3; ++i)
        system->update();
    system->release();
    SetOutputOverride(kOutputAutodetect, nullptr);
    SetHeadlessFrameRate(60);
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DecodedAudio decoded;
    ASSERT_EQ(DecodeSoundData(bytes.data(), bytes.size(), kSoundTypeWAV, false, RawLayout(), &decoded), kOk);
    EXPECT_EQ(decoded.frames, 3u * 960u);
    EXPECT_EQ(decoded.channels, 2);
    EXPECT_FLOAT_EQ(decoded.samples[0], 0.5f);
}

TEST(AudioKitOutputs, WithoutADeviceTheNoSoundOutputServes)
{
    SetOutputOverride(kOutputNoSound, nullptr);
    System* system = nullptr;
    System_Create(&system);
    int drivers = -1;
    system->getNumDrivers(&drivers);
    EXPECT_EQ(drivers, 0);
    EXPECT_EQ(system->init(8, 0, nullptr), kOk);
    OutputType type = kOutputAutodetect;
    system->getOutput(&type);
    EXPECT_EQ(type, kOutputNoSound);
    EXPECT_EQ(system->update(), kOk);
    unsigned hi = 0, lo = 0;
    system->getDSPClock(&hi, &lo);
    EXPECT_EQ(lo, 800u); // 48000 / 60
    EXPECT_EQ(system->pumpOutput(10, nullptr), kErrUnsupported);
    system->release();
    SetOutputOverride(kOutputAutodetect, nullptr);
}

TEST_F(PumpedKit, ConnectionMixLevelsScaleAnEffectAndTheDryPathBesideIt)
{
    ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    DSP* unit = AddHalvingUnit(*system, *master);
    ASSERT_NE(unit, nullptr);
    // A dry path from what the unit hears straight to what it feeds.
    DSP* below = nullptr;
    DSP* above = nullptr;
    DSPConnection* wet = nullptr;
    DSPConnection* dry = nullptr;
    ASSERT_EQ(unit->getInput(0, &below, nullptr), kOk);
    ASSERT_EQ(unit->getOutput(0, &above, &wet), kOk);
    ASSERT_EQ(above->addInput(below, &dry), kOk);
    const std::vector<int16_t> constant(4800, 16384);
    Sound* sound = MakeSound(constant);
    Channel* channel = nullptr;
    system->playSound(-1, sound, false, &channel);
    const struct
    {
        float wet, dry, expected;
    } cases[] = {
        {1.0f, 0.0f, 0.25f},                     // the effect alone
        {0.25f, 0.5f, 0.25f * 0.25f + 0.5f * 0.5f}, // both, each at its level
        {0.0f, 1.0f, 0.5f},                      // the dry path alone
        {0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(wet->setMix(c.wet), kOk);
        ASSERT_EQ(dry->setMix(c.dry), kOk);
        const std::vector<float> out = Pump(64);
        EXPECT_FLOAT_EQ(out[0], c.expected) << c.wet << " " << c.dry;
        EXPECT_FLOAT_EQ(out[127], c.expected) << c.wet << " " << c.dry;
    }
    EXPECT_EQ(wet->setMix(-1.0f), kErrInvalidParam);
    float mix = -1.0f;
    wet->getMix(&mix);
    EXPECT_EQ(mix, 0.0f);
    unit->release();
}

// Each update of a headless output mixes the time it is told the frame took, carrying the
// fractions of a frame; a time of 0 mixes nothing, an update told nothing mixes a frame at the
// headless rate, and a broken time is refused and changes nothing.
TEST(AudioKitOutputs, TheNoSoundOutputMixesTheTimeEachUpdateCovers)
{
    SetOutputOverride(kOutputNoSound, nullptr);
    System* system = nullptr;
    System_Create(&system);
    ASSERT_EQ(system->init(8, 0, nullptr), kOk);
    struct
    {
        double seconds;
        Result result;
        unsigned clock; // mixed frames after the update
    } const steps[] = {
        {1.0 / 30.0, kOk, 1600},         // a frame of a 30 Hz run: twice the 60 Hz share
        {1.0 / 70.0, kOk, 1600 + 686},   // 685.71...: to the nearest frame, the fraction owed
        {1.0 / 70.0, kOk, 1600 + 1371},  // 1371.43...
        {1.0 / 70.0, kOk, 1600 + 2057},  // 2057.14...: nothing lost or gained over three
        {0.0, kOk, 1600 + 2057},         // no time passed
        {-0.5, kErrInvalidParam, 1600 + 2057 + 800}, // refused: told nothing, the frame-rate share
        {std::nan(""), kErrInvalidParam, 1600 + 2057 + 1600},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(system->setUpdateTime(step.seconds), step.result) << step.seconds;
        EXPECT_EQ(system->update(), kOk);
        unsigned hi = 0, lo = 0;
        system->getDSPClock(&hi, &lo);
        EXPECT_EQ(lo, step.clock) << step.seconds;
    }
    system->release();
    SetOutputOverride(kOutputAutodetect, nullptr);
}
} // namespace AudioKitMixerTestsFile
