#pragma once
// Decoding of a sound's bytes, held in memory, into float PCM. Every read is bounded by
// the bytes given: libsndfile (WAV, raw PCM, MPEG layers I to III) and libopenmpt (IT, XM,
// S3M, MOD). Nothing here touches a file.
#include <cstddef>
#include <cstdint>
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
struct DecodedAudio
{
    std::vector<float> samples; // frames × channels, interleaved
    unsigned frames = 0;
    int channels = 0;
    float frequency = 0.0f;
    SoundType type = kSoundTypeUnknown;
    SoundFormat format = kSoundFormatNone;
    int bits = 0;
};

// Raw PCM needs its layout; everything else is found from the bytes (the suggested type
// only picks the decoder to try first).
struct RawLayout
{
    int channels = 0;
    int frequency = 0;
    SoundFormat format = kSoundFormatNone;
};

Result DecodeSoundData(const uint8_t* data, size_t size, SoundType suggested, bool raw, const RawLayout& layout,
                       DecodedAudio* out);

// The longest sound decoded, in frames (tracker modules can loop for ever): ten minutes at
// 48000 Hz unless set.
void SetDecodeFrameLimit(unsigned frames);
unsigned GetDecodeFrameLimit();

// Writers for tools and tests: 16-bit PCM WAV and MPEG layer III, in memory.
std::vector<uint8_t> EncodeWavPcm16(const int16_t* samples, unsigned frames, int channels, int frequency);
std::vector<uint8_t> EncodeMp3(const int16_t* samples, unsigned frames, int channels, int frequency);
} // namespace AudioKit
