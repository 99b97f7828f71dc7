// The software mixer: the group tree is mixed bottom up, block by block, each voice
// resampled linearly at its frequency times its groups' pitch, scaled by its volume, its
// 3D gain (the roll-off callback's answer blended in by the pan level) and a balance-law
// pan, then each group's unit chain runs and its volume and mute apply on the way up.
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Platform/AudioKit/AudioKitSystemState.h"

namespace AudioKit
{
namespace
{
float Length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
} // namespace

// The 3D gain and pan of a voice; a 2D voice (or pan level 0) keeps gain 1 and its pan.
void Mixer::SpatialGainAndPan(SystemState& state, Channel& channel, float* gain, float* pan)
{
    *gain = 1.0f;
    *pan = channel.m_Pan;
    if (!(channel.m_Mode & kMode3D) || channel.m_PanLevel <= 0.0f)
        return;
    const Vector d = {channel.m_Position3D.x - state.listenerPosition.x,
                      channel.m_Position3D.y - state.listenerPosition.y,
                      channel.m_Position3D.z - state.listenerPosition.z};
    const float distance = Length(d);
    float gain3D = 1.0f;
    if (state.rolloffCallback)
        gain3D = std::clamp(state.rolloffCallback(&channel, distance), 0.0f, 1.0f);
    // Right of the listener: up × forward.
    const Vector& f = state.listenerForward;
    const Vector& u = state.listenerUp;
    const Vector right = {u.y * f.z - u.z * f.y, u.z * f.x - u.x * f.z, u.x * f.y - u.y * f.x};
    const float rightLength = Length(right);
    float pan3D = 0.0f;
    if (distance > 1e-6f && rightLength > 1e-6f)
        pan3D = std::clamp((d.x * right.x + d.y * right.y + d.z * right.z) / (distance * rightLength), -1.0f, 1.0f);
    const float level = channel.m_PanLevel;
    *gain = (1.0f - level) + level * gain3D;
    *pan = (1.0f - level) * channel.m_Pan + level * pan3D;
}

// Fetches frame `index` of a user stream into `frame` (channels floats), pulling blocks
// through the sound's callback; false when the stream has no data for it yet.
bool Mixer::UserFrame(Channel& channel, size_t index, int channels, float* frame)
{
    std::vector<float>& buffer = channel.m_UserBuffer;
    if (index < channel.m_UserRead)
        return false;
    size_t buffered = buffer.size() / size_t(channels);
    // Keep one frame behind for the interpolation, drop the rest.
    if (index > channel.m_UserRead + 1)
    {
        const size_t behind = std::min(buffered, index - channel.m_UserRead - 1);
        buffer.erase(buffer.begin(), buffer.begin() + ptrdiff_t(behind * size_t(channels)));
        channel.m_UserRead += behind;
        buffered -= behind;
    }
    while (index >= channel.m_UserRead + buffered)
    {
        std::vector<float> more;
        if (!Mixer::PullUserFrames(*channel.m_Sound, channel.m_Sound->m_DecodeFrames, &more))
            return false;
        buffer.insert(buffer.end(), more.begin(), more.end());
        buffered = buffer.size() / size_t(channels);
    }
    std::memcpy(frame, buffer.data() + (index - channel.m_UserRead) * size_t(channels), sizeof(float) * size_t(channels));
    return true;
}

// What one frame of a sample or stream voice needs.
struct VoiceFrame
{
    SystemState& state;
    Channel& channel;
    Sound& sound;
    int channels;
    double step;
    bool loop;
    float left, right;
    float* out;
};

namespace
{
// A sample voice over frames whose next frame follows them and where no loop wraps.
struct SampleRun
{
    const float* samples;
    size_t channels;
    double below; // positions under this frame need no wrap, end or last-frame rule
    double step;
    float left, right;
    float* out;
};

// Whole numbers well inside a double's exact integers: adding the step k times lands on
// position + k * step, and no frame needs interpolating.
bool Whole(double x) { return x >= 0.0 && x < 281474976710656.0 && x == std::floor(x); }

// Linear interpolation, the frame's own sample where it falls on one.
inline float Between(float a, float b, float frac) { return frac == 0.0f ? a : a + (b - a) * frac; }

// Interpolated frames from `i` up to `count` of them, while the position stays below the
// run's limit; returns the frames mixed and leaves the position after them.
template <bool Mono>
unsigned MixInterpolated(const SampleRun& run, double* position, unsigned i, unsigned count)
{
    const float* samples = run.samples;
    float* out = run.out + size_t(i) * 2;
    const size_t channels = run.channels;
    const double step = run.step, below = run.below;
    double p = *position;
    unsigned k = 0;
    for (; k < count && p < below; ++k)
    {
        const size_t index = size_t(p);
        const float frac = float(p - double(index));
        const float* s = samples + index * channels;
        const float l = Between(s[0], s[channels], frac);
        const float r = Mono ? l : Between(s[1], s[channels + 1], frac);
        out[k * 2] += l * run.left;
        out[k * 2 + 1] += r * run.right;
        p += step;
    }
    *position = p;
    return k;
}

// Four lanes of plain float arithmetic: each lane rounds as the scalar code does.
typedef float Floats4 __attribute__((vector_size(16)));

inline Floats4 Load4(const float* p)
{
    Floats4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void Store4(float* p, Floats4 v) { std::memcpy(p, &v, sizeof(v)); }

// Frames read one after another: four at a time, then the rest.
template <bool Mono>
unsigned MixConsecutive(const float* s, float* out, float left, float right, unsigned count)
{
    const Floats4 gains = {left, right, left, right};
    unsigned k = 0;
    for (; k + 4 <= count; k += 4)
    {
        float* o = out + size_t(k) * 2;
        if (Mono)
        {
            const Floats4 x = Load4(s + k);
#if defined(__clang__)
            const Floats4 low = __builtin_shufflevector(x, x, 0, 0, 1, 1);
            const Floats4 high = __builtin_shufflevector(x, x, 2, 2, 3, 3);
#else
            typedef int Lanes4 __attribute__((vector_size(16)));
            const Floats4 low = __builtin_shuffle(x, Lanes4{0, 0, 1, 1});
            const Floats4 high = __builtin_shuffle(x, Lanes4{2, 2, 3, 3});
#endif
            Store4(o, Load4(o) + low * gains);
            Store4(o + 4, Load4(o + 4) + high * gains);
        }
        else
        {
            Store4(o, Load4(o) + Load4(s + size_t(k) * 2) * gains);
            Store4(o + 4, Load4(o + 4) + Load4(s + size_t(k) * 2 + 4) * gains);
        }
    }
    return k;
}

template <bool Mono>
void MixWhole(const SampleRun& run, size_t index, size_t stride, unsigned i, unsigned count)
{
    const float* s = run.samples + index * run.channels;
    float* out = run.out + size_t(i) * 2;
    const float left = run.left, right = run.right;
    unsigned k = 0;
    if (stride == 1 && (Mono || run.channels == 2))
    {
        k = MixConsecutive<Mono>(s, out, left, right, count);
        s += size_t(k) * run.channels;
    }
    const size_t skip = stride * run.channels;
    for (; k < count; ++k, s += skip)
    {
        out[k * 2] += s[0] * left;
        out[k * 2 + 1] += (Mono ? s[0] : s[1]) * right;
    }
}

// Mixes frames from `i` while the position stays below the run's limit; returns the first
// frame left for the general path (or `last`).
unsigned MixRun(const SampleRun& run, double* position, unsigned i, unsigned last)
{
    const double p0 = *position;
    const double step = run.step;
    const bool mono = run.channels == 1;
    if (!(p0 < run.below))
        return i;
    if (!Whole(p0) || !Whole(step))
        return i + (mono ? MixInterpolated<true>(run, position, i, last - i)
                         : MixInterpolated<false>(run, position, i, last - i));
    // Whole frames: every position is known up front, so count the frames below the limit.
    unsigned n = last - i;
    if (step > 0.0)
    {
        const double room = std::ceil((run.below - p0) / step);
        if (room < double(n))
            n = unsigned(room);
        while (n > 0 && p0 + double(n - 1) * step >= run.below)
            --n;
        while (n < last - i && p0 + double(n) * step < run.below)
            ++n;
    }
    if (mono)
        MixWhole<true>(run, size_t(p0), size_t(step), i, n);
    else
        MixWhole<false>(run, size_t(p0), size_t(step), i, n);
    *position = p0 + double(n) * step;
    return i + n;
}
} // namespace

// One frame of a sample or stream voice with every rule checked: the loop wrap, the end, the
// frame after the last one; false when the voice ends or its stream is not ready.
bool Mixer::MixFrame(const VoiceFrame& v, unsigned i)
{
    Channel& channel = v.channel;
    Sound& sound = v.sound;
    const int channels = v.channels;
    const bool loop = v.loop;
    const bool user = sound.m_PCMRead != nullptr;
    float a[8] = {}, b[8] = {};
    if (!user && !sound.m_Infinite && loop && channel.m_Position > double(sound.m_LoopEnd) + 1e-9 &&
        sound.m_LoopEnd >= sound.m_LoopStart)
    {
        const double span = double(sound.m_LoopEnd) + 1.0 - sound.m_LoopStart;
        channel.m_Position = sound.m_LoopStart + std::fmod(channel.m_Position - sound.m_LoopStart, span);
    }
    const double position = channel.m_Position;
    const size_t index = size_t(position);
    if (!sound.m_Infinite && index >= sound.m_Frames)
    {
        channel.m_Ended = true;
        return false;
    }
    const float frac = float(position - double(index));
    const int used = std::min(channels, 8);
    if (user)
    {
        std::vector<float>& tmp = v.state.voice;
        tmp.resize(size_t(channels));
        // Not ready: the voice waits where it is.
        if (!UserFrame(channel, index, channels, tmp.data()))
            return false;
        std::copy(tmp.begin(), tmp.begin() + used, a);
        if (frac != 0.0f && UserFrame(channel, index + 1, channels, tmp.data()))
            std::copy(tmp.begin(), tmp.begin() + used, b);
        else
            std::copy(a, a + used, b);
    }
    else
    {
        const float* s = sound.m_Samples.data() + index * size_t(channels);
        size_t next = index + 1;
        if (next >= sound.m_Frames || (loop && next > sound.m_LoopEnd))
            next = loop ? sound.m_LoopStart : index;
        const float* t = sound.m_Samples.data() + next * size_t(channels);
        std::copy(s, s + used, a);
        std::copy(t, t + used, b);
    }
    const float l = Between(a[0], b[0], frac);
    const float r = channels == 1 ? l : Between(a[1], b[1], frac);
    v.out[i * 2] += l * v.left;
    v.out[i * 2 + 1] += r * v.right;
    channel.m_Position += v.step;
    return true;
}

// Mixes one voice into the stereo buffer; marks it ended when it runs out.
void Mixer::RenderVoice(SystemState& state, Channel& channel, float* out, const MixBlock& block, float pitch, bool audible)
{
    if (channel.m_Ended || channel.m_Paused)
        return;
    unsigned first = 0;
    unsigned last = block.frames; // exclusive
    const uint64_t start = channel.m_Delay[kDelayDSPClockStart];
    if (start > block.clock)
    {
        if (start >= block.clock + block.frames)
            return;
        first = unsigned(start - block.clock);
    }
    const uint64_t pauseAt = channel.m_Delay[kDelayDSPClockPause];
    const uint64_t end = channel.m_Delay[kDelayDSPClockEnd];
    bool endsHere = false;
    bool pausesHere = false;
    if (end != 0 && end < block.clock + block.frames)
    {
        last = end > block.clock ? unsigned(end - block.clock) : 0;
        endsHere = true;
    }
    if (pauseAt != 0 && pauseAt < block.clock + last)
    {
        last = pauseAt > block.clock ? unsigned(pauseAt - block.clock) : 0;
        pausesHere = true;
        endsHere = false;
    }
    float gain3D, pan;
    SpatialGainAndPan(state, channel, &gain3D, &pan);
    const float gain = (channel.m_Mute || !audible ? 0.0f : channel.m_Volume) * gain3D;
    const float left = gain * (pan <= 0.0f ? 1.0f : 1.0f - pan);
    const float right = gain * (pan >= 0.0f ? 1.0f : 1.0f + pan);
    if (channel.m_DSP != nullptr)
    {
        // A unit played as a voice generates from silence.
        const unsigned count = last > first ? last - first : 0;
        std::vector<float>& voice = state.voice;
        voice.assign(size_t(count) * 2, 0.0f);
        if (count != 0)
        {
            state.scratch.resize(voice.size());
            channel.m_DSP->m_Active = true;
            DSP& unit = *channel.m_DSP;
            if (!unit.m_Bypass && unit.m_Description.read)
            {
                std::fill(state.scratch.begin(), state.scratch.end(), 0.0f);
                unit.m_Description.read(&unit.m_State, state.scratch.data(), voice.data(), count, 2, 2);
            }
            for (unsigned i = 0; i < count; ++i)
            {
                out[(first + i) * 2] += voice[i * 2] * left;
                out[(first + i) * 2 + 1] += voice[i * 2 + 1] * right;
            }
        }
    }
    else
    {
        Sound& sound = *channel.m_Sound;
        const int channels = std::max(1, sound.m_Channels);
        const double step = channel.m_Frequency > 0.0f ? double(channel.m_Frequency) * pitch / state.sampleRate : 0.0;
        const bool loop = (channel.m_Mode & kModeLoopNormal) != 0 && sound.m_Frames != 0;
        const VoiceFrame frame = {state, channel, sound, channels, step, loop, left, right, out};
        if (sound.m_PCMRead != nullptr || sound.m_Infinite)
        {
            // A stream pulls through its callback and may not be ready: frame by frame.
            for (unsigned i = first; i < last && MixFrame(frame, i); ++i)
            {
            }
        }
        else
        {
            // Runs between the frames where the loop wraps or the sound ends go without a
            // decision per frame; those frames take the general path.
            size_t below = sound.m_Frames ? sound.m_Frames - 1 : 0;
            if (loop)
                below = std::min(below, size_t(sound.m_LoopEnd));
            const SampleRun run = {sound.m_Samples.data(), size_t(channels), double(below), step, left, right, out};
            for (unsigned i = first; i < last; ++i)
            {
                i = MixRun(run, &channel.m_Position, i, last);
                if (i >= last || !MixFrame(frame, i))
                    break;
            }
        }
    }
    if (pausesHere)
    {
        channel.m_Paused = true;
        channel.m_Delay[kDelayDSPClockPause] = 0;
    }
    if (endsHere)
        channel.m_Ended = true;
}

// The units of a group's chain, from the tail's side up to the head. A unit hears the sum of
// its inputs, each scaled by its connection's mix; connections added beside the chain (a dry
// path around an effect) join in there. While every unit has one full-level input the chain
// runs in place.
void Mixer::RunChain(SystemState& state, ChannelGroup& group, float* buffer, unsigned frames)
{
    std::vector<DSP*>& chain = state.chain;
    chain.clear();
    for (DSP* unit = group.m_Head; unit && !unit->m_Inputs.empty();)
    {
        DSP* below = unit->m_Inputs.front()->m_Input;
        if (below == group.m_Tail || below == nullptr)
            break;
        chain.push_back(below);
        unit = below;
        if (chain.size() > 4096)
            break;
    }
    std::reverse(chain.begin(), chain.end());
    const size_t values = size_t(frames) * 2;
    state.scratch.resize(values);
    bool plain = true;
    for (size_t i = 0; i <= chain.size() && plain; ++i)
    {
        const DSP* unit = i < chain.size() ? chain[i] : group.m_Head;
        plain = unit->m_Inputs.size() == 1 && unit->m_Inputs.front()->m_Mix == 1.0f;
    }
    if (plain)
    {
        for (DSP* unit : chain)
            unit->Process(buffer, state.scratch.data(), frames, 2);
        return;
    }
    // What leaves each point: the tail (the voices and groups below), then each unit.
    if (state.chainBuffers.size() < chain.size() + 1)
        state.chainBuffers.resize(chain.size() + 1);
    state.chainBuffers[0].assign(buffer, buffer + values);
    auto outputOf = [&](const DSP* unit, size_t before) -> const std::vector<float>* {
        if (unit == group.m_Tail)
            return &state.chainBuffers[0];
        for (size_t j = 0; j < before; ++j)
            if (chain[j] == unit)
                return &state.chainBuffers[j + 1];
        return nullptr; // a unit outside this chain adds nothing here
    };
    auto gather = [&](const DSP& unit, size_t before, float* into) {
        std::fill(into, into + values, 0.0f);
        for (const DSPConnection* connection : unit.m_Inputs)
        {
            const std::vector<float>* source = outputOf(connection->m_Input, before);
            if (source == nullptr || connection->m_Mix == 0.0f)
                continue;
            const float mix = connection->m_Mix;
            for (size_t k = 0; k < values; ++k)
                into[k] += (*source)[k] * mix;
        }
    };
    for (size_t i = 0; i < chain.size(); ++i)
    {
        std::vector<float>& out = state.chainBuffers[i + 1];
        out.resize(values);
        gather(*chain[i], i, out.data());
        chain[i]->Process(out.data(), state.scratch.data(), frames, 2);
    }
    gather(*group.m_Head, chain.size(), buffer);
}

void Mixer::RenderGroup(SystemState& state, ChannelGroup& group, float* out, const MixBlock& block, float pitch, int depth,
                 const std::vector<Channel*>& audible)
{
    std::fill(out, out + size_t(block.frames) * 2, 0.0f);
    // A group whose head unit is inactive is suspended: nothing below it is processed.
    if (group.m_Paused || (group.m_Head && !group.m_Head->m_Active))
        return;
    const float groupPitch = pitch * group.m_Pitch;
    if (state.groupBuffers.size() <= size_t(depth))
        state.groupBuffers.resize(size_t(depth) + 1);
    for (ChannelGroup* child : group.m_Groups)
    {
        std::vector<float>& buffer = state.groupBuffers[size_t(depth)];
        buffer.resize(size_t(block.frames) * 2);
        RenderGroup(state, *child, buffer.data(), block, groupPitch, depth + 1, audible);
        const float gain = child->m_Mute ? 0.0f : child->m_Volume;
        if (gain == 1.0f)
            for (size_t i = 0; i < buffer.size(); ++i)
                out[i] += buffer[i];
        else
            for (size_t i = 0; i < buffer.size(); ++i)
                out[i] += buffer[i] * gain;
    }
    for (Channel* channel : std::vector<Channel*>(group.m_Channels))
        RenderVoice(state, *channel, out, block, groupPitch,
                    std::find(audible.begin(), audible.end(), channel) != audible.end());
    RunChain(state, group, out, block.frames);
}

// Voices heard this block: at most the software channel count, by priority (0 first), then
// the earliest started; the others advance silently.
std::vector<Channel*> Mixer::AudibleVoices(SystemState& state)
{
    std::vector<Channel*> voices(state.playing);
    if (int(voices.size()) <= state.softwareChannels)
        return voices;
    std::stable_sort(voices.begin(), voices.end(), [](const Channel* a, const Channel* b) {
        if (a->m_Priority != b->m_Priority)
            return a->m_Priority < b->m_Priority;
        return a->m_StartOrder < b->m_StartOrder;
    });
    voices.resize(size_t(std::max(0, state.softwareChannels)));
    return voices;
}

void Mixer::Mix(SystemState& state, float* out, unsigned frames)
{
    const unsigned blockLength = std::max(16u, state.dspBufferLength);
    unsigned done = 0;
    while (done < frames)
    {
        const MixBlock block = {state.clock, std::min(blockLength, frames - done)};
        const std::vector<Channel*> audible = AudibleVoices(state);
        float* target = out + size_t(done) * 2;
        RenderGroup(state, *state.master, target, block, 1.0f, 0, audible);
        const float master = state.master->m_Mute ? 0.0f : state.master->m_Volume;
        if (master != 1.0f)
            for (size_t i = 0; i < size_t(block.frames) * 2; ++i)
                target[i] *= master;
        state.clock += block.frames;
        done += block.frames;
    }
}

void Mixer::EndChannel(SystemState& state, Channel* channel)
{
    if (!channel->m_Alive)
        return;
    state.playing.erase(std::remove(state.playing.begin(), state.playing.end(), channel), state.playing.end());
    state.RemoveFromGroup(channel);
    channel->m_Ended = true;
    // The callback may still read and clear the channel's user data.
    if (channel->m_Callback)
        channel->m_Callback(channel, kChannelCallbackEnd, nullptr, nullptr);
    channel->m_Alive = false;
    channel->m_UserBuffer.clear();
    channel->m_UserBuffer.shrink_to_fit();
}

bool Mixer::PullUserFrames(Sound& sound, unsigned frames, std::vector<float>* out)
{
    out->clear();
    if (sound.m_PCMRead == nullptr || frames == 0)
        return false;
    const int bytes = std::max(1, sound.m_Bits / 8);
    const size_t count = size_t(frames) * size_t(sound.m_Channels);
    std::vector<uint8_t> raw(count * size_t(bytes));
    if (sound.m_PCMRead(&sound, raw.data(), unsigned(raw.size())) != kOk)
        return false;
    out->resize(count);
    for (size_t i = 0; i < count; ++i)
    {
        const uint8_t* p = raw.data() + i * size_t(bytes);
        float v = 0.0f;
        switch (sound.m_Format)
        {
            case kSoundFormatPCM8: v = float(int8_t(p[0])) / 128.0f; break;
            case kSoundFormatPCM16: v = float(int16_t(uint16_t(p[0] | p[1] << 8))) / 32768.0f; break;
            case kSoundFormatPCM24: v = float(int32_t(uint32_t(p[0] << 8 | p[1] << 16 | p[2] << 24)) >> 8) / 8388608.0f; break;
            case kSoundFormatPCM32: v = float(double(int32_t(uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24))) / 2147483648.0); break;
            case kSoundFormatPCMFloat: std::memcpy(&v, p, 4); break;
            default: break;
        }
        (*out)[i] = v;
    }
    return true;
}
} // namespace AudioKit
