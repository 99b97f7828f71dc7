// The kit's mixer on the test pump: 32 voices of the test clip (mono 48000 Hz PCM16 sine,
// looped) mixed to stereo for 10 s of output, beside hand-written loops doing the same work.
// At the clip's own rate every output frame is a clip frame: the plain loop adds the samples
// into a stereo buffer. At 44100 Hz every frame is interpolated: the plain loop resamples
// each voice linearly from its position, wraps it at the loop and adds it. The aim is the
// mixer within 3x of the plain loop.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitSystem.h"

namespace
{
constexpr unsigned kFrames = 48000;
constexpr unsigned kVoices = 32;
constexpr unsigned kSeconds = 10;

std::vector<int16_t> Sine()
{
    std::vector<int16_t> s(kFrames);
    for (unsigned n = 0; n < kFrames; ++n)
        s[n] = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * 440.0 * n / 48000.0)));
    return s;
}

void BM_KitMixer32Voices(benchmark::State& state)
{
    const float frequency = float(state.range(0));
    AudioKit::SetOutputOverride(AudioKit::kOutputTestPump, nullptr);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->init(64, 0, nullptr);
    const std::vector<int16_t> clip = Sine();
    const std::vector<uint8_t> wav = AudioKit::EncodeWavPcm16(clip.data(), kFrames, 1, 48000);
    const std::string path = "/tmp/bench_audio_" + std::to_string(getpid()) + ".wav";
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), file);
    std::fclose(file);
    AudioKit::Sound* sound = nullptr;
    system->createSound(path.c_str(), AudioKit::kModeSoftware | AudioKit::kModeLoopNormal, nullptr, &sound);
    std::remove(path.c_str());
    for (unsigned v = 0; v < kVoices; ++v)
    {
        AudioKit::Channel* channel = nullptr;
        system->playSound(-1, sound, false, &channel);
        channel->setVolume(1.0f / kVoices);
        channel->setFrequency(frequency);
    }
    std::vector<float> out(size_t(kFrames) * 2);
    for (auto _ : state)
    {
        for (unsigned s = 0; s < kSeconds; ++s)
            system->pumpOutput(kFrames, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["output_seconds"] = kSeconds;
    system->release();
    AudioKit::SetOutputOverride(AudioKit::kOutputAutodetect, nullptr);
}
BENCHMARK(BM_KitMixer32Voices)->Arg(48000)->Arg(44100)->Unit(benchmark::kMillisecond);

void BM_HandWrittenSum32Voices(benchmark::State& state)
{
    const std::vector<int16_t> clip = Sine();
    std::vector<float> samples(clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        samples[i] = clip[i] / 32768.0f;
    std::vector<float> out(size_t(kFrames) * 2);
    for (auto _ : state)
    {
        for (unsigned s = 0; s < kSeconds; ++s)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            for (unsigned v = 0; v < kVoices; ++v)
                for (unsigned n = 0; n < kFrames; ++n)
                {
                    const float x = samples[n] * (1.0f / kVoices);
                    out[n * 2] += x;
                    out[n * 2 + 1] += x;
                }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["output_seconds"] = kSeconds;
}
BENCHMARK(BM_HandWrittenSum32Voices)->Unit(benchmark::kMillisecond);

void BM_HandWrittenResample32Voices(benchmark::State& state)
{
    const double step = double(state.range(0)) / 48000.0;
    const std::vector<int16_t> clip = Sine();
    std::vector<float> samples(clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        samples[i] = clip[i] / 32768.0f;
    std::vector<double> positions(kVoices, 0.0);
    std::vector<float> out(size_t(kFrames) * 2);
    const float gain = 1.0f / kVoices;
    for (auto _ : state)
    {
        for (unsigned s = 0; s < kSeconds; ++s)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            for (unsigned v = 0; v < kVoices; ++v)
            {
                double position = positions[v];
                for (unsigned n = 0; n < kFrames; ++n)
                {
                    const size_t i = size_t(position);
                    const size_t j = i + 1 == kFrames ? 0 : i + 1;
                    const float frac = float(position - double(i));
                    const float x = samples[i] + (samples[j] - samples[i]) * frac;
                    out[n * 2] += x * gain;
                    out[n * 2 + 1] += x * gain;
                    position += step;
                    if (position >= double(kFrames))
                        position -= double(kFrames);
                }
                positions[v] = position;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["output_seconds"] = kSeconds;
}
BENCHMARK(BM_HandWrittenResample32Voices)->Arg(44100)->Unit(benchmark::kMillisecond);
} // namespace
