#include "Runtime/Audio/mixer/AudioMixerEffects.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Runtime/Audio/AudioEffectBridge.h"
#include "Runtime/Audio/mixer/AudioMixerMath.h"

namespace
{
enum DuckParameter
{
    kThreshold,
    kRatio,
    kAttackTime,
    kReleaseTime,
    kMakeUpGain,
    kKnee,
    kSidechainMix,
    kDuckParameterCount
};

struct DuckState
{
    float envelope;
    float gain;
    float parameters[kDuckParameterCount];
    float unused[16 - 2 - kDuckParameterCount];
};

AudioEffectParameterDefinition gDuckParameters[kDuckParameterCount] = {
    {"Threshold", "dB", "Sidechain threshold above which ducking is applied", -80.0f, 0.0f, -10.0f, 1.0f, 1.0f},
    {"Ratio", "%", "Ducking ratio", 0.2f, 10.0f, 2.0f, 1.0f, 1.0f},
    {"Attack Time", "s", "Attack time for sidechain level detector", 0.0f, 10.0f, 0.1f, 1.0f, 3.0f},
    {"Release Time", "s", "Release time for sidechain level detector", 0.0f, 10.0f, 0.3f, 1.0f, 3.0f},
    {"Make-up Gain", "dB", "Make-up gain", -80.0f, 40.0f, 0.0f, 1.0f, 1.0f},
    {"Knee", "dB", "Sharpness of compression curve knee", 0.0f, 50.0f, 10.0f, 1.0f, 1.0f},
    {"Sidechain Mix", "%",
     "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal.", 0.0f, 1.0f,
     1.0f, 100.0f, 1.0f},
};

int DuckCreate(AudioEffectState* state)
{
    DuckState* duck = new DuckState();
    std::memset(duck, 0, sizeof(*duck));
    for (int i = 0; i < kDuckParameterCount; ++i)
        duck->parameters[i] = gDuckParameters[i].defaultValue;
    duck->gain = 1.0f;
    state->userData = duck;
    return 0;
}

int DuckRelease(AudioEffectState* state)
{
    delete static_cast<DuckState*>(state->userData);
    state->userData = nullptr;
    return 0;
}

int DuckSetParameter(AudioEffectState* state, int index, float value)
{
    if (index >= 0 && index < kDuckParameterCount)
        static_cast<DuckState*>(state->userData)->parameters[index] = value;
    return 0;
}

// The detector level in dB is the value; the gain in dB goes to the text.
int DuckGetParameter(AudioEffectState* state, int, float* value, char* valueText)
{
    const DuckState& duck = *static_cast<DuckState*>(state->userData);
    if (value)
        *value = 10.0f * std::log10(duck.envelope);
    if (valueText)
        std::snprintf(valueText, 16, "%.2f", 20.0f * std::log10(duck.gain));
    return 0;
}

float DetectorCoefficient(int channels, float time, float rate)
{
    const float n = float(channels) * time * rate;
    return n > 0.0f ? 1.0f - std::pow(0.0099999905f, 1.0f / n) : 1.0f;
}

AudioEffectDefinition MakeDefinition(const char* name, bool sideChainTarget,
                                     int (*process)(AudioEffectState*, float*, float*, unsigned, int, int))
{
    AudioEffectDefinition definition = {};
    definition.structSize = sizeof(AudioEffectDefinition);
    definition.parameterStructSize = sizeof(AudioEffectParameterDefinition);
    definition.flags = sideChainTarget ? uint64_t(AudioEffectDefinition::kFlagSideChainTarget) : uint64_t(0);
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.process = process;
    return definition;
}
} // namespace

void InitFaderCoefficients(AudioMixerFaderBlock& block, float rate)
{
    block.powerCoefficient = SmoothingCoefficient(0.99f, 0.3f * rate);
    block.peakDecay = 1.0f - SmoothingCoefficient(0.9f, 1.7f * rate);
    block.holdRelease = FastPow10(-0.5f / rate);
    block.holdSamples = int32_t(2.0f * rate);
}

int DuckVolumeProcess(AudioEffectState* state, float* in, float* out, unsigned length, int channels, int)
{
    DuckState& duck = *static_cast<DuckState*>(state->userData);
    const float* p = duck.parameters;
    const float rate = float(state->sampleRate);
    const float attack = DetectorCoefficient(channels, p[kAttackTime], rate);
    const float release = DetectorCoefficient(channels, p[kReleaseTime], rate);
    const float makeUp = std::pow(10.0f, p[kMakeUpGain] * 0.05f);
    const float thresholdFactor = std::pow(10.0f, -p[kThreshold] / 10.0f);
    const float exponent = (1.0f / p[kRatio] - 1.0f) * 0.5f;
    const float kneeFloor = std::pow(10.0f, -p[kKnee] / 10.0f);
    const float kneeWidth = p[kKnee] > 0.0f ? p[kKnee] : 1.0f;
    const float kneeSlope = exponent * 0.025f / kneeWidth;
    const size_t count = size_t(length) * size_t(channels);
    for (size_t i = 0; i < count; ++i)
    {
        const float x = in[i];
        const float s = state->sideChainBuffer ? state->sideChainBuffer[i] : 0.0f;
        const float m = x + (s - x) * p[kSidechainMix];
        const float power = m * m + 1e-11f;
        duck.envelope += (power - duck.envelope) * (power > duck.envelope ? attack : release) + 1e-16f;
        const float level = duck.envelope * thresholdFactor;
        float gain = makeUp;
        if (level >= kneeFloor)
        {
            if (level < 1.0f / kneeFloor)
            {
                const float d = 10.0f * std::log10(level) + p[kKnee];
                gain = makeUp * std::pow(10.0f, kneeSlope * d * d);
            }
            else
                gain = makeUp * std::pow(level, exponent);
        }
        duck.gain = gain;
        out[i] = x * gain;
    }
    return 0;
}

int ReceiveProcess(AudioEffectState* state, float* in, float* out, unsigned length, int channels, int)
{
    const size_t count = size_t(length) * size_t(channels);
    for (size_t i = 0; i < count; ++i)
        out[i] = in[i] + (state->sideChainBuffer ? state->sideChainBuffer[i] : 0.0f);
    return 0;
}

int SendProcess(AudioEffectState* state, float* in, float* out, unsigned length, int channels, int)
{
    const size_t count = size_t(length) * size_t(channels);
    const float level = state->userData ? static_cast<const AudioMixerSendLevel*>(state->userData)->mixLevel : 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = in[i];
        if (state->sideChainBuffer)
            state->sideChainBuffer[i] += in[i] * level;
    }
    return 0;
}

int FaderProcess(AudioEffectState* state, float* in, float* out, unsigned length, int channels, int)
{
    AudioMixerFaderBlock& block = *static_cast<AudioMixerFaderBlock*>(state->userData);
    const size_t count = size_t(length) * size_t(channels);
    if ((block.flags & AudioMixerFaderBlock::kApplyGain) && std::fabs(block.targetGain - 1.0f) >= 0.001f)
    {
        float gain = block.currentGain;
        const float step = length ? (block.targetGain - block.currentGain) / float(length) : 0.0f;
        for (unsigned frame = 0; frame < length; ++frame)
        {
            for (int c = 0; c < channels; ++c)
                out[size_t(frame) * size_t(channels) + size_t(c)] = in[size_t(frame) * size_t(channels) + size_t(c)] * gain;
            gain += step;
        }
        block.currentGain = gain;
    }
    else
        std::memmove(out, in, count * sizeof(float));
    const int metered = std::min(channels, 8);
    for (unsigned frame = 0; frame < length; ++frame)
    {
        const float* x = out + size_t(frame) * size_t(channels);
        if (block.flags & AudioMixerFaderBlock::kMeter)
        {
            float maxima[4] = {0, 0, 0, 0};
            for (int c = 0; c < metered; ++c)
            {
                AudioMixerFaderBlock::ChannelMeter& m = block.channels[c];
                const float a = std::fabs(x[c]);
                m.power += (x[c] * x[c] - m.power) * block.powerCoefficient + 1e-16f;
                m.peak = a >= m.peak ? a : m.peak * block.peakDecay + 1e-16f;
                auto hold = [&](float envelope, float& held, int32_t& countdown) {
                    if (envelope > held)
                    {
                        held = envelope;
                        countdown = block.holdSamples;
                    }
                    else if (countdown-- <= 0)
                    {
                        countdown = 0;
                        held = held * block.holdRelease + 1e-16f;
                    }
                };
                hold(m.peak, m.peakHold, m.peakHoldCountdown);
                hold(m.power, m.powerHold, m.powerHoldCountdown);
                maxima[0] = std::max(maxima[0], m.peak);
                maxima[1] = std::max(maxima[1], m.peakHold);
                maxima[2] = std::max(maxima[2], m.power);
                maxima[3] = std::max(maxima[3], m.powerHold);
            }
            block.maxPeak = maxima[0];
            block.maxPeakHold = maxima[1];
            block.maxPower = maxima[2];
            block.maxPowerHold = maxima[3];
        }
        if (block.flags & AudioMixerFaderBlock::kTrackSuspendLevel)
        {
            float q = 0.0f;
            for (int c = 0; c < channels; ++c)
                q = std::max(q, std::fabs(x[c]));
            block.suspendLevel += (q * q - block.suspendLevel) * block.powerCoefficient + 1e-16f;
        }
    }
    if (block.suspendCountdown > 0)
        block.suspendCountdown = std::max(0, block.suspendCountdown - int32_t(length));
    return 0;
}

const AudioEffectDefinition& GetMixerEffectDefinition(AudioMixerBuiltinEffect which)
{
    static const AudioEffectDefinition definitions[] = {
        [] {
            AudioEffectDefinition duck = MakeDefinition("Duck Volume", true, DuckVolumeProcess);
            duck.parameterCount = kDuckParameterCount;
            duck.parameterDefinitions = gDuckParameters;
            duck.create = DuckCreate;
            duck.release = DuckRelease;
            duck.setFloatParameter = DuckSetParameter;
            duck.getFloatParameter = DuckGetParameter;
            return duck;
        }(),
        MakeDefinition("Receive", true, ReceiveProcess),
        MakeDefinition("Send", false, SendProcess),
        MakeDefinition("EmbeddedFader", false, FaderProcess),
        MakeDefinition("VUFader", false, FaderProcess),
    };
    return definitions[which];
}
