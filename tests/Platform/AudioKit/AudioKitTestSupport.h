#pragma once
// A kit system on the test pump (48000 Hz stereo, nothing mixes until pumped) and the
// test clip: mono 48000 Hz PCM16, s[n] = round(16384 sin(2 pi 440 n / 48000)).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"
#include "tests/TestSupport/TestTempFolder.h"

inline std::vector<int16_t> SineClip(unsigned frames)
{
    std::vector<int16_t> s(frames);
    for (unsigned n = 0; n < frames; ++n)
        s[n] = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 440.0 * n / 48000.0)));
    return s;
}

inline std::string WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

// A one-pattern, four-channel tracker module: one square-wave sample struck on row 0.
inline std::vector<uint8_t> SmallTrackerModule()
{
    std::vector<uint8_t> mod(20, 0);
    const char title[] = "kit test";
    std::copy(title, title + 8, mod.begin());
    for (int i = 0; i < 31; ++i)
    {
        uint8_t header[30] = {0};
        if (i == 0)
        {
            header[22] = 0x02; // 512 words
            header[23] = 0x00;
            header[25] = 64; // volume
        }
        header[29] = 1; // no loop
        mod.insert(mod.end(), header, header + 30);
    }
    mod.push_back(1);   // song length
    mod.push_back(127); // restart
    std::vector<uint8_t> orders(128, 0);
    mod.insert(mod.end(), orders.begin(), orders.end());
    const char tag[] = "M.K.";
    mod.insert(mod.end(), tag, tag + 4);
    std::vector<uint8_t> pattern(1024, 0);
    const int period = 428;
    pattern[0] = uint8_t(period >> 8);
    pattern[1] = uint8_t(period & 0xFF);
    pattern[2] = 0x10; // sample 1
    mod.insert(mod.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < 1024; ++i)
        mod.push_back(uint8_t((i / 16) % 2 ? 0x40 : 0xC0));
    return mod;
}

class PumpedKit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
        ASSERT_EQ(AudioKit::System_Create(&system), AudioKit::kOk);
        ASSERT_EQ(system->init(64, 0, nullptr), AudioKit::kOk);
        clip = SineClip(48000);
    }
    void TearDown() override
    {
        system->release();
        AudioKit::SetOutputOverride(AudioKit::kOutputAutodetect, nullptr);
    }
    AudioKit::Sound* MakeSound(const std::vector<int16_t>& samples, int channels = 1,
                               AudioKit::Mode mode = AudioKit::kModeLoopOff | AudioKit::kModeSoftware)
    {
        const std::string path = TestTempFolder("audiokit") + "/clip" + std::to_string(made++) + ".wav";
        WriteBytes(path, AudioKit::EncodeWavPcm16(samples.data(), unsigned(samples.size()) / unsigned(channels), channels, 48000));
        AudioKit::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode, nullptr, &sound), AudioKit::kOk);
        return sound;
    }
    std::vector<float> Pump(unsigned frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(system->pumpOutput(frames, out.data()), AudioKit::kOk);
        return out;
    }
    AudioKit::System* system = nullptr;
    std::vector<int16_t> clip;
    int made = 0;
};
