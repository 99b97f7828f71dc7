#pragma once
// A mixer turned into a network of the audio kit: a channel group per mixer group with its
// effect units and fader, side-chain buffers from sends to receives and duckers, and the
// parameter state that snapshots and exposed parameters drive each frame.
#include <cstdint>
#include <vector>
#include "Runtime/Audio/mixer/AudioMixerConstant.h"
#include "Runtime/Audio/mixer/AudioMixerEffects.h"

namespace AudioKit
{
class ChannelGroup;
class DSP;
class DSPConnection;
class System;
} // namespace AudioKit

struct AudioMixerRuntime
{
    struct GroupRecord
    {
        AudioKit::ChannelGroup* group = nullptr;
        AudioKit::DSP* fader = nullptr; // "VUFader"
        AudioMixerFaderBlock blockA = {};
        AudioMixerFaderBlock blockB = {};
    };
    struct EffectRecord
    {
        AudioKit::DSP* unit = nullptr;
        AudioKit::DSPConnection* output = nullptr;
        AudioKit::DSPConnection* dry = nullptr;
        // The current mix level (linear), which a send's unit reads.
        AudioMixerSendLevel level = {0.0f};
        float* sideChainBuffer = nullptr;
        bool plugin = false;
    };

    const AudioMixerConstant* constant = nullptr;
    AudioKit::System* system = nullptr;
    std::vector<GroupRecord> groups;
    std::vector<EffectRecord> effects;
    uint32_t parameterCount = 0;
    std::vector<float> startValues, currentValues, appliedValues, targetValues;
    std::vector<uint8_t> changed;
    std::vector<float> exposedValues; // negative infinity: not set
    float transitionProgress = 1.0f;
    float transitionTime = 0.0f;
    uint8_t blendMode = 0;
    int32_t currentSnapshot = 0;
    std::vector<uint8_t> groupMuted;
    AudioKit::ChannelGroup* muteGroup = nullptr;
    std::vector<float> sideChainMemory;
    float sampleRate = 48000.0f;
    unsigned blockLength = 0;
};

// Null when the kit could not make the mixer's groups.
AudioMixerRuntime* BuildAudioMixerRuntime(const AudioMixerConstant& constant, AudioKit::System& system,
                                          int startSnapshot, bool suspendEnabled);
void ReleaseAudioMixerRuntime(AudioMixerRuntime* runtime);
void UpdateAudioMixerRuntime(AudioMixerRuntime& runtime, float deltaTime, float suspendThreshold);
// From the constant's flags; the runtime's mute bytes follow.
void ApplyAudioMixerMuteSolo(AudioMixerRuntime& runtime);
void ApplyAudioMixerEffectBypass(AudioMixerRuntime& runtime, uint32_t effectIndex);
void SuspendAudioMixerRuntime(AudioMixerRuntime& runtime);
void ResumeAudioMixerRuntime(AudioMixerRuntime& runtime);
bool IsAudioMixerRuntimeSuspended(const AudioMixerRuntime& runtime);
