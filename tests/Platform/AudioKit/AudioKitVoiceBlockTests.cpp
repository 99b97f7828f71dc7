// The mixer renders a voice a block at a time; every output sample must stay what the
// frame-by-frame resampler gives. That resampler is kept here as the reference and both
// are compared bit for bit over a table of voices.
#include <algorithm>
#include <cstring>
#include "tests/Platform/AudioKit/AudioKitTestSupport.h"

namespace AudioKitVoiceBlockTestsFile
{
using namespace AudioKit;

namespace
{
constexpr unsigned kBlock = 1024; // the kit's default buffer length

// A voice as the reference sees it.
struct ReferenceVoice
{
    std::vector<float> samples;
    unsigned frames = 0;
    int channels = 1;
    bool loop = false;
    unsigned loopStart = 0, loopEnd = 0;
    double position = 0.0;
    double step = 1.0;
    float left = 1.0f, right = 1.0f;
    uint64_t start = 0, end = 0, pauseAt = 0;
    bool ended = false, paused = false;
};

// One block of the frame-by-frame resampler: the loop wrap, the end, the next frame and the
// interpolation decided again for every frame.
void ReferenceBlock(ReferenceVoice& v, float* out, uint64_t clock, unsigned frames)
{
    if (v.ended || v.paused)
        return;
    unsigned first = 0, last = frames;
    if (v.start > clock)
    {
        if (v.start >= clock + frames)
            return;
        first = unsigned(v.start - clock);
    }
    bool endsHere = false, pausesHere = false;
    if (v.end != 0 && v.end < clock + frames)
    {
        last = v.end > clock ? unsigned(v.end - clock) : 0;
        endsHere = true;
    }
    if (v.pauseAt != 0 && v.pauseAt < clock + last)
    {
        last = v.pauseAt > clock ? unsigned(v.pauseAt - clock) : 0;
        pausesHere = true;
        endsHere = false;
    }
    const bool loop = v.loop && v.frames != 0;
    float a[8], b[8];
    for (unsigned i = first; i < last; ++i)
    {
        if (loop && v.position > double(v.loopEnd) + 1e-9 && v.loopEnd >= v.loopStart)
        {
            const double span = double(v.loopEnd) + 1.0 - v.loopStart;
            v.position = v.loopStart + std::fmod(v.position - v.loopStart, span);
        }
        const double position = v.position;
        const size_t index = size_t(position);
        if (index >= v.frames)
        {
            v.ended = true;
            break;
        }
        const float frac = float(position - double(index));
        const int used = std::min(v.channels, 8);
        const float* s = v.samples.data() + index * size_t(v.channels);
        size_t next = index + 1;
        if (next >= v.frames || (loop && next > v.loopEnd))
            next = loop ? v.loopStart : index;
        const float* t = v.samples.data() + next * size_t(v.channels);
        std::copy(s, s + used, a);
        std::copy(t, t + used, b);
        float l, r;
        if (v.channels == 1)
            l = r = frac == 0.0f ? a[0] : a[0] + (b[0] - a[0]) * frac;
        else
        {
            l = frac == 0.0f ? a[0] : a[0] + (b[0] - a[0]) * frac;
            r = frac == 0.0f ? a[1] : a[1] + (b[1] - a[1]) * frac;
        }
        out[i * 2] += l * v.left;
        out[i * 2 + 1] += r * v.right;
        v.position += v.step;
    }
    if (pausesHere)
    {
        v.paused = true;
        v.pauseAt = 0;
    }
    if (endsHere)
        v.ended = true;
}

// Sample bytes of a format, and the floats the kit reads them as.
int BytesOf(SoundFormat format)
{
    switch (format)
    {
        case kSoundFormatPCM8: return 1;
        case kSoundFormatPCM16: return 2;
        case kSoundFormatPCM24: return 3;
        default: return 4;
    }
}

std::vector<uint8_t> Encode(const std::vector<double>& values, SoundFormat format, std::vector<float>* decoded)
{
    std::vector<uint8_t> bytes;
    decoded->clear();
    for (double x : values)
    {
        uint8_t p[4] = {0, 0, 0, 0};
        float v = 0.0f;
        switch (format)
        {
            case kSoundFormatPCM8:
            {
                const int8_t q = int8_t(std::lround(std::clamp(x, -1.0, 127.0 / 128.0) * 128.0));
                p[0] = uint8_t(q);
                v = float(q) / 128.0f;
                break;
            }
            case kSoundFormatPCM16:
            {
                const int16_t q = int16_t(std::lround(std::clamp(x, -1.0, 32767.0 / 32768.0) * 32768.0));
                p[0] = uint8_t(q & 0xFF);
                p[1] = uint8_t(uint16_t(q) >> 8);
                v = float(q) / 32768.0f;
                break;
            }
            case kSoundFormatPCM24:
            {
                const int32_t q = int32_t(std::lround(std::clamp(x, -1.0, 8388607.0 / 8388608.0) * 8388608.0));
                p[0] = uint8_t(q & 0xFF);
                p[1] = uint8_t((q >> 8) & 0xFF);
                p[2] = uint8_t((q >> 16) & 0xFF);
                v = float(q) / 8388608.0f;
                break;
            }
            case kSoundFormatPCM32:
            {
                const int32_t q = int32_t(std::llround(std::clamp(x, -1.0, 2147483647.0 / 2147483648.0) * 2147483648.0));
                const uint32_t u = uint32_t(q);
                for (int k = 0; k < 4; ++k)
                    p[k] = uint8_t(u >> (8 * k));
                v = float(double(q) / 2147483648.0);
                break;
            }
            default:
                v = float(x);
                std::memcpy(p, &v, 4);
                break;
        }
        bytes.insert(bytes.end(), p, p + BytesOf(format));
        decoded->push_back(v);
    }
    return bytes;
}

Result ReadAll(Sound* sound, void* data, unsigned length)
{
    void* source = nullptr;
    sound->getUserData(&source);
    const std::vector<uint8_t>& bytes = *static_cast<const std::vector<uint8_t>*>(source);
    if (length > bytes.size())
        return kErrFormat;
    std::memcpy(data, bytes.data(), length);
    return kOk;
}

// A signal with every kind of value the interpolation meets: steps, repeats, signed zeros and
// (in float) neighbours whose difference overflows, where only the frame's own sample is right.
std::vector<double> Signal(unsigned frames, int channels)
{
    std::vector<double> values(size_t(frames) * size_t(channels));
    uint32_t seed = 12345u;
    for (size_t i = 0; i < values.size(); ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const double r = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        values[i] = i % 17 == 3 ? values[i - 1] : i % 23 == 5 ? -0.0 : i % 41 == 8 ? 3e38 : i % 41 == 9 ? -3e38 : r * 0.9;
    }
    return values;
}
} // namespace

TEST_F(PumpedKit, BlockRenderingGivesEveryFrameOfTheFrameByFrameResampler)
{
    struct Case
    {
        const char* name;
        int channels;
        SoundFormat format;
        unsigned frames;
        bool loop;
        unsigned loopStart, loopEnd; // loopEnd 0: the whole sound
        unsigned position;
        float frequency, groupPitch, volume, pan;
        unsigned startAt, endAt, pauseAt; // frames after the pump starts; 0: none
        unsigned pumped;
    };
    const Case cases[] = {
        {"unit pitch one-shot", 1, kSoundFormatPCMFloat, 3000, false, 0, 0, 0, 48000.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 4100},
        {"unit pitch loop", 1, kSoundFormatPCM16, 700, true, 0, 0, 0, 48000.0f, 1.0f, 0.37f, -0.3f, 0, 0, 0, 5000},
        {"unit pitch inner loop", 2, kSoundFormatPCMFloat, 2000, true, 300, 1250, 1700, 48000.0f, 1.0f, 0.8f, 0.6f, 0, 0, 0, 5000},
        {"one-frame loop", 1, kSoundFormatPCMFloat, 500, true, 250, 250, 0, 48000.0f, 1.0f, 1.0f, 1.0f, 0, 0, 0, 2100},
        {"44.1 kHz down to 48 kHz", 1, kSoundFormatPCMFloat, 3000, false, 0, 0, 0, 44100.0f, 1.0f, 0.5f, 0.0f, 0, 0, 0, 4100},
        {"fractional loop", 2, kSoundFormatPCM24, 1500, true, 100, 900, 0, 44100.0f, 1.0f, 1.0f, -1.0f, 0, 0, 0, 5000},
        {"three quarters", 1, kSoundFormatPCM8, 2500, true, 0, 0, 11, 36000.0f, 1.0f, 0.9f, 0.25f, 0, 0, 0, 5000},
        {"three quarters, float", 1, kSoundFormatPCMFloat, 2500, true, 0, 0, 5, 36000.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 5000},
        {"two and a half, stereo float", 2, kSoundFormatPCMFloat, 1200, true, 0, 0, 0, 120000.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 5000},
        {"group pitch", 2, kSoundFormatPCMFloat, 2500, true, 40, 2100, 0, 48000.0f, 1.37f, 1.0f, 0.0f, 0, 0, 0, 5000},
        {"double speed one-shot", 1, kSoundFormatPCM16, 3000, false, 0, 0, 0, 96000.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 4100},
        {"two and a half, looped", 2, kSoundFormatPCM32, 1200, true, 0, 0, 0, 120000.0f, 1.0f, 0.7f, 0.1f, 0, 0, 0, 5000},
        {"above three, irrational", 1, kSoundFormatPCMFloat, 4000, true, 500, 3100, 0, 150001.3f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 5000},
        {"step over a tiny loop", 1, kSoundFormatPCMFloat, 400, true, 100, 102, 0, 110000.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 3000},
        {"held still", 1, kSoundFormatPCMFloat, 400, false, 0, 0, 123, 0.0f, 1.0f, 1.0f, 0.0f, 0, 0, 0, 2100},
        {"six channels", 6, kSoundFormatPCM16, 1800, true, 0, 0, 0, 47000.0f, 1.0f, 1.0f, -0.5f, 0, 0, 0, 4100},
        {"eight channels", 8, kSoundFormatPCMFloat, 1800, false, 0, 0, 0, 48000.0f, 1.0f, 1.0f, 0.5f, 0, 0, 0, 4100},
        {"starts and ends mid-block", 1, kSoundFormatPCMFloat, 5000, true, 0, 0, 0, 44100.0f, 1.0f, 1.0f, 0.0f, 300, 2500, 0, 4100},
        {"pauses mid-block", 2, kSoundFormatPCM16, 5000, false, 0, 0, 7, 48000.0f, 1.0f, 1.0f, 0.0f, 700, 0, 1800, 4100},
        {"starts late, unit pitch, ends at its end", 1, kSoundFormatPCMFloat, 1500, false, 0, 0, 0, 48000.0f, 1.0f, 0.6f, 0.0f, 1500, 0, 0, 4100},
        {"muted by volume", 1, kSoundFormatPCMFloat, 3000, true, 0, 0, 0, 44100.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0, 3000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        unsigned hi = 0, clock = 0;
        system->getDSPClock(&hi, &clock);
        ASSERT_EQ(hi, 0u);

        ReferenceVoice v;
        std::vector<uint8_t> bytes = Encode(Signal(c.frames, c.channels), c.format, &v.samples);
        v.frames = c.frames;
        v.channels = c.channels;
        v.loop = c.loop;
        v.loopStart = c.loopStart;
        v.loopEnd = c.loopEnd ? c.loopEnd : c.frames - 1;
        v.position = c.position;
        v.step = c.frequency > 0.0f ? double(c.frequency) * (1.0f * c.groupPitch) / 48000 : 0.0;
        v.left = c.volume * (c.pan <= 0.0f ? 1.0f : 1.0f - c.pan);
        v.right = c.volume * (c.pan >= 0.0f ? 1.0f : 1.0f + c.pan);
        v.start = c.startAt ? clock + c.startAt : 0;
        v.end = c.endAt ? clock + c.endAt : 0;
        v.pauseAt = c.pauseAt ? clock + c.pauseAt : 0;

        CreateSoundExInfo info = {};
        info.size = sizeof(info);
        info.length = unsigned(bytes.size());
        info.channelCount = c.channels;
        info.defaultFrequency = 48000;
        info.format = c.format;
        info.pcmReadCallback = ReadAll;
        info.userData = &bytes;
        const Mode mode = kModeOpenUser | kModeSoftware | (c.loop ? kModeLoopNormal : kModeLoopOff);
        Sound* sound = nullptr;
        ASSERT_EQ(system->createSound(nullptr, mode, &info, &sound), kOk);
        if (c.loopEnd)
        {
            ASSERT_EQ(sound->setLoopPoints(c.loopStart, kTimeUnitPCM, c.loopEnd, kTimeUnitPCM), kOk);
        }
        ChannelGroup* master = nullptr;
        system->getMasterChannelGroup(&master);
        master->setPitch(c.groupPitch);
        Channel* channel = nullptr;
        ASSERT_EQ(system->playSound(-1, sound, true, &channel), kOk);
        channel->setFrequency(c.frequency);
        channel->setVolume(c.volume);
        channel->setPan(c.pan);
        if (c.position)
            channel->setPosition(c.position, kTimeUnitPCM);
        if (c.startAt)
            channel->setDelay(kDelayDSPClockStart, 0, unsigned(v.start));
        if (c.endAt)
            channel->setDelay(kDelayDSPClockEnd, 0, unsigned(v.end));
        if (c.pauseAt)
            channel->setDelay(kDelayDSPClockPause, 0, unsigned(v.pauseAt));
        channel->setPaused(false);

        const std::vector<float> out = Pump(c.pumped);
        std::vector<float> expected(size_t(c.pumped) * 2, 0.0f);
        for (unsigned done = 0; done < c.pumped; done += kBlock)
            ReferenceBlock(v, expected.data() + size_t(done) * 2, clock + done, std::min(kBlock, c.pumped - done));
        for (size_t k = 0; k < out.size(); ++k)
            ASSERT_EQ(std::memcmp(&out[k], &expected[k], sizeof(float)), 0)
                << "frame " << k / 2 << (k % 2 ? " right: " : " left: ") << out[k] << " != " << expected[k];
        // Some voices must have sounded, or the comparison proves nothing.
        if (c.volume > 0.0f)
        {
            EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float x) { return x != 0.0f; }));
        }

        channel->stop();
        system->update();
        master->setPitch(1.0f);
        sound->release();
    }
}
} // namespace AudioKitVoiceBlockTestsFile
