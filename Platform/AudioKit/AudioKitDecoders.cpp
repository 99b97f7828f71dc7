#include "Platform/AudioKit/AudioKitDecoders.h"
#include <libopenmpt/libopenmpt.h>
#include <sndfile.h>
#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>
#include <string>

namespace AudioKit
{
namespace
{
std::atomic<unsigned> gFrameLimit{48000u * 600u};

// libsndfile's virtual I/O over a byte range; reads never pass its end.
struct MemoryFile
{
    const uint8_t* data;
    sf_count_t size;
    sf_count_t position;
    std::vector<uint8_t>* sink; // writing
};

sf_count_t MemLength(void* user) { return static_cast<MemoryFile*>(user)->size; }
sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile& f = *static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f.position : f.size;
    const sf_count_t target = base + offset;
    if (target < 0)
        return -1;
    f.position = target;
    return f.position;
}
sf_count_t MemRead(void* buffer, sf_count_t count, void* user)
{
    MemoryFile& f = *static_cast<MemoryFile*>(user);
    const uint8_t* data = f.sink ? f.sink->data() : f.data;
    if (count <= 0 || f.position >= f.size)
        return 0;
    const sf_count_t n = std::min(count, f.size - f.position);
    std::memcpy(buffer, data + f.position, size_t(n));
    f.position += n;
    return n;
}
sf_count_t MemWrite(const void* buffer, sf_count_t count, void* user)
{
    MemoryFile& f = *static_cast<MemoryFile*>(user);
    if (f.sink == nullptr || count < 0)
        return 0;
    if (size_t(f.position + count) > f.sink->size())
        f.sink->resize(size_t(f.position + count));
    std::memcpy(f.sink->data() + f.position, buffer, size_t(count));
    f.position += count;
    f.size = sf_count_t(f.sink->size());
    return count;
}
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

SF_VIRTUAL_IO gMemoryIO = {MemLength, MemSeek, MemRead, MemWrite, MemTell};

int RawSubtype(SoundFormat format)
{
    switch (format)
    {
        case kSoundFormatPCM8: return SF_FORMAT_PCM_S8;
        case kSoundFormatPCM16: return SF_FORMAT_PCM_16;
        case kSoundFormatPCM24: return SF_FORMAT_PCM_24;
        case kSoundFormatPCM32: return SF_FORMAT_PCM_32;
        case kSoundFormatPCMFloat: return SF_FORMAT_FLOAT;
        default: return 0;
    }
}

void DescribeSndfile(const SF_INFO& info, DecodedAudio* out)
{
    const int major = info.format & SF_FORMAT_TYPEMASK;
    const int minor = info.format & SF_FORMAT_SUBMASK;
    out->type = major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX ? kSoundTypeWAV
                : major == SF_FORMAT_RAW                            ? kSoundTypeRaw
                : major == SF_FORMAT_MPEG                           ? kSoundTypeMPEG
                                                                    : kSoundTypeUnknown;
    switch (minor)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: out->format = kSoundFormatPCM8; out->bits = 8; break;
        case SF_FORMAT_PCM_24: out->format = kSoundFormatPCM24; out->bits = 24; break;
        case SF_FORMAT_PCM_32: out->format = kSoundFormatPCM32; out->bits = 32; break;
        case SF_FORMAT_FLOAT: out->format = kSoundFormatPCMFloat; out->bits = 32; break;
        default: out->format = kSoundFormatPCM16; out->bits = 16; break;
    }
}

Result DecodeWithSndfile(const uint8_t* data, size_t size, bool raw, const RawLayout& layout, DecodedAudio* out)
{
    MemoryFile file = {data, sf_count_t(size), 0, nullptr};
    SF_INFO info = {};
    if (raw)
    {
        const int subtype = RawSubtype(layout.format);
        if (subtype == 0 || layout.channels < 1 || layout.channels > 32 || layout.frequency < 1)
            return kErrInvalidParam;
        info.format = SF_FORMAT_RAW | subtype;
        info.channels = layout.channels;
        info.samplerate = layout.frequency;
    }
    SNDFILE* sf = sf_open_virtual(&gMemoryIO, SFM_READ, &info, &file);
    if (sf == nullptr)
        return kErrFormat;
    Result result = kOk;
    if (info.channels < 1 || info.channels > 32 || info.samplerate < 1 || info.samplerate > 1000000)
        result = kErrFormat;
    else
    {
        DescribeSndfile(info, out);
        out->channels = info.channels;
        out->frequency = float(info.samplerate);
        const unsigned limit = GetDecodeFrameLimit();
        // The frame count a header claims is not trusted: read in blocks until the data ends.
        std::vector<float> block(size_t(4096) * info.channels);
        for (;;)
        {
            const unsigned room = limit - out->frames;
            if (room == 0)
                break;
            const sf_count_t want = std::min<sf_count_t>(4096, room);
            const sf_count_t got = sf_readf_float(sf, block.data(), want);
            if (got <= 0)
                break;
            // Float data may hold NaN or infinities; the mix must never see them.
            for (sf_count_t i = 0; i < got * info.channels; ++i)
                if (!std::isfinite(block[size_t(i)]))
                    block[size_t(i)] = 0.0f;
            out->samples.insert(out->samples.end(), block.begin(), block.begin() + got * info.channels);
            out->frames += unsigned(got);
        }
    }
    sf_close(sf);
    return result;
}

Result DecodeWithOpenmpt(const uint8_t* data, size_t size, DecodedAudio* out)
{
    int error = 0;
    openmpt_module* module = openmpt_module_create_from_memory2(data, size, openmpt_log_func_silent, nullptr,
                                                               nullptr, nullptr, &error, nullptr, nullptr);
    if (module == nullptr)
        return kErrFormat;
    const char* typeText = openmpt_module_get_metadata(module, "type");
    const std::string type = typeText ? typeText : "";
    openmpt_free_string(typeText);
    out->type = type == "it" ? kSoundTypeIT : type == "xm" ? kSoundTypeXM : type == "s3m" ? kSoundTypeS3M : kSoundTypeMOD;
    out->channels = 2;
    out->frequency = 48000.0f;
    out->format = kSoundFormatPCMFloat;
    out->bits = 32;
    openmpt_module_set_repeat_count(module, 0);
    const unsigned limit = GetDecodeFrameLimit();
    std::vector<float> block(size_t(4096) * 2);
    while (out->frames < limit)
    {
        const size_t want = std::min<size_t>(4096, limit - out->frames);
        const size_t got = openmpt_module_read_interleaved_float_stereo(module, 48000, want, block.data());
        if (got == 0)
            break;
        out->samples.insert(out->samples.end(), block.begin(), block.begin() + got * 2);
        out->frames += unsigned(got);
    }
    openmpt_module_destroy(module);
    return kOk;
}

bool IsTracker(SoundType type)
{
    return type == kSoundTypeIT || type == kSoundTypeMOD || type == kSoundTypeS3M || type == kSoundTypeXM;
}

std::vector<uint8_t> Encode(const int16_t* samples, unsigned frames, int channels, int frequency, int format)
{
    std::vector<uint8_t> bytes;
    MemoryFile file = {nullptr, 0, 0, &bytes};
    SF_INFO info = {};
    info.channels = channels;
    info.samplerate = frequency;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&gMemoryIO, SFM_WRITE, &info, &file);
    if (sf == nullptr)
        return {};
    const sf_count_t written = sf_writef_short(sf, samples, frames);
    sf_close(sf);
    if (written != sf_count_t(frames))
        return {};
    return bytes;
}
} // namespace

void SetDecodeFrameLimit(unsigned frames) { gFrameLimit = frames; }
unsigned GetDecodeFrameLimit() { return gFrameLimit; }

Result DecodeSoundData(const uint8_t* data, size_t size, SoundType suggested, bool raw, const RawLayout& layout,
                       DecodedAudio* out)
{
    *out = DecodedAudio();
    if (data == nullptr || size == 0)
        return kErrFormat;
    if (raw || suggested == kSoundTypeRaw)
        return DecodeWithSndfile(data, size, true, layout, out);
    Result result;
    if (IsTracker(suggested))
    {
        result = DecodeWithOpenmpt(data, size, out);
        if (result != kOk)
            result = DecodeWithSndfile(data, size, false, layout, out);
    }
    else
    {
        result = DecodeWithSndfile(data, size, false, layout, out);
        if (result != kOk)
        {
            *out = DecodedAudio();
            result = DecodeWithOpenmpt(data, size, out);
        }
    }
    if (result != kOk)
        *out = DecodedAudio();
    return result;
}

std::vector<uint8_t> EncodeWavPcm16(const int16_t* samples, unsigned frames, int channels, int frequency)
{
    return Encode(samples, frames, channels, frequency, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
}

std::vector<uint8_t> EncodeMp3(const int16_t* samples, unsigned frames, int channels, int frequency)
{
    return Encode(samples, frames, channels, frequency, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}
} // namespace AudioKit
