#pragma once
// Inside of the kit: what a system holds. Only the kit's own sources include this.
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitChannel.h"
#include "Platform/AudioKit/AudioKitChannelGroup.h"
#include "Platform/AudioKit/AudioKitDecoders.h"
#include "Platform/AudioKit/AudioKitDSP.h"
#include "Platform/AudioKit/AudioKitReverb.h"
#include "Platform/AudioKit/AudioKitSound.h"
#include "Platform/AudioKit/AudioKitSystem.h"

namespace AudioKit
{
class Output;

struct FileHooks
{
    FileOpenCallback open = nullptr;
    FileCloseCallback close = nullptr;
    FileReadCallback read = nullptr;
    FileSeekCallback seek = nullptr;
};

struct SystemState
{
    System* self = nullptr;
    std::recursive_mutex lock;
    bool initialised = false;
    FileHooks fileHooks;
    OutputType output = kOutputAutodetect;
    int driver = 0;
    int speakerMode = kSpeakerModeStereo;
    unsigned dspBufferLength = 1024;
    int dspBufferCount = 4;
    int sampleRate = 48000;
    int softwareChannels = 64;
    int maxChannels = 0;
    unsigned streamBufferSize = 16384;
    SystemCallback systemCallback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    float dopplerScale = 1.0f, distanceFactor = 1.0f, rolloffScale = 1.0f;
    Vector listenerPosition = {0, 0, 0};
    Vector listenerVelocity = {0, 0, 0};
    Vector listenerForward = {0, 0, 1};
    Vector listenerUp = {0, 1, 0};
    uint64_t clock = 0;
    double updateSeconds = -1.0; // set for the next update only; below 0: a frame at the headless rate
    double updateCarry = 0.0;   // the fraction of a frame the headless updates owe
    uint64_t startOrder = 0;
    ChannelGroup* master = nullptr;
    DSP* outputUnit = nullptr; // the master head's output: the sound card's end of the graph
    std::vector<ChannelGroup*> groups;
    std::vector<Sound*> sounds;
    std::vector<std::unique_ptr<Channel>> channels; // every channel ever played, kept until release
    std::vector<Channel*> playing;
    std::vector<DSP*> dsps;
    std::vector<Reverb*> reverbs;
    std::unique_ptr<Output> outputDevice;
    // Mix buffers, reused.
    std::deque<std::vector<float>> groupBuffers; // one per tree depth; growing keeps the others in place
    std::vector<float> scratch;
    std::vector<float> voice;
    std::vector<DSP*> chain;                     // the units of the group being run
    std::deque<std::vector<float>> chainBuffers; // what leaves the tail and each unit of that chain

    bool IsPlaying(const Channel* channel) const;
    void RemoveFromGroup(Channel* channel);
    // A new live channel in the master group, on the playing list.
    Channel* StartChannel(bool paused);
};

// The output selected for systems initialised later.
struct OutputOverride
{
    OutputType type;
    std::string wavPath;
};
const OutputOverride& GetOutputOverrideRecord();
int GetHeadlessFrameRate();

// Allocation through the hooks of Memory_Initialize.
void* KitAlloc(size_t size, uint32_t type);
void KitFree(void* pointer, uint32_t type);

struct SoundDeleter
{
    void operator()(Sound* sound) const { delete sound; }
};
typedef std::unique_ptr<Sound, SoundDeleter> SoundPointer;

struct MixBlock
{
    uint64_t clock; // mix clock at the block's first frame
    unsigned frames;
};

struct VoiceFrame;

struct Mixer
{
    // Mixes `frames` stereo frames (interleaved) into `out`, in blocks of the buffer length,
    // advancing the clock. Runs under the system lock.
    static void Mix(SystemState& state, float* out, unsigned frames);
    // Ends a channel: off the playing list and its group, then its end callback.
    static void EndChannel(SystemState& state, Channel* channel);
    // Reads up to `frames` frames of a user sound through its PCM callback, as floats;
    // false when the callback is not ready or fails.
    static bool PullUserFrames(Sound& sound, unsigned frames, std::vector<float>* out);
    // Takes over decoded PCM as the sound's data.
    static void FillSound(Sound& sound, DecodedAudio& decoded);

    static void SpatialGainAndPan(SystemState& state, Channel& channel, float* gain, float* pan);
    static bool UserFrame(Channel& channel, size_t index, int channels, float* frame);
    static bool MixFrame(const VoiceFrame& frame, unsigned i);
    static void RenderVoice(SystemState& state, Channel& channel, float* out, const MixBlock& block, float pitch,
                            bool audible);
    static void RunChain(SystemState& state, ChannelGroup& group, float* buffer, unsigned frames);
    static void RenderGroup(SystemState& state, ChannelGroup& group, float* out, const MixBlock& block, float pitch,
                            int depth, const std::vector<Channel*>& audible);
    static std::vector<Channel*> AudibleVoices(SystemState& state);
};
} // namespace AudioKit
