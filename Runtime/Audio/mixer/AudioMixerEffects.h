#pragma once
// The mixer's own effect units, run through the effect bridge on the kit's mixer thread:
// the ducking compressor, the side-chain send and receive, and the group fader with its
// meters and suspend level.
#include <cstdint>

struct AudioEffectDefinition;
struct AudioEffectState;

// The user data of a fader unit (256 bytes).
struct AudioMixerFaderBlock
{
    enum : uint32_t
    {
        kApplyGain = 1,
        kMeter = 2,
        kTrackSuspendLevel = 4,
    };
    struct ChannelMeter
    {
        float peak, peakHold, power, powerHold;
        int32_t peakHoldCountdown, powerHoldCountdown;
    };
    float targetGain;
    float currentGain;
    float powerCoefficient;
    float peakDecay;
    float holdRelease;
    float suspendLevel;
    int32_t holdSamples;
    uint32_t flags;
    int32_t suspendCountdown; // -1 while suspended
    ChannelMeter channels[8];
    float maxPeak, maxPeakHold, maxPower, maxPowerHold;
    uint8_t reserved[12];
};
static_assert(sizeof(AudioMixerFaderBlock) == 256, "a fader block is 256 bytes");

// The coefficients of an embedded fader at the output rate.
void InitFaderCoefficients(AudioMixerFaderBlock& block, float sampleRate);

// What a send reads of its effect record: its current mix level (linear).
struct AudioMixerSendLevel
{
    float mixLevel;
};

enum AudioMixerBuiltinEffect
{
    kMixerEffectDuckVolume,
    kMixerEffectReceive,
    kMixerEffectSend,
    kMixerEffectEmbeddedFader,
    kMixerEffectVUFader,
};
const AudioEffectDefinition& GetMixerEffectDefinition(AudioMixerBuiltinEffect which);

// The process callbacks, also reached by tests.
int DuckVolumeProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
int ReceiveProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
int SendProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
int FaderProcess(AudioEffectState* state, float* in, float* out, unsigned length, int inChannels, int outChannels);
