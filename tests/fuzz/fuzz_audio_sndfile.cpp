// Arbitrary bytes to the sampled-sound decoder (WAV, raw PCM, MPEG). The first byte picks
// the suggested type and, for raw data, its layout. Invariants: decoding never crashes; a
// refusal leaves nothing; an accepted sound holds frames × channels finite samples within
// the frame limit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "Platform/AudioKit/AudioKitDecoders.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool limited = [] {
        AudioKit::SetDecodeFrameLimit(48000 * 4);
        return true;
    }();
    (void)limited;
    if (size == 0)
        return 0;
    const uint8_t selector = data[0];
    const AudioKit::SoundType types[] = {AudioKit::kSoundTypeUnknown, AudioKit::kSoundTypeWAV, AudioKit::kSoundTypeMPEG,
                                         AudioKit::kSoundTypeRaw};
    const AudioKit::SoundType suggested = types[selector & 3];
    const bool raw = suggested == AudioKit::kSoundTypeRaw;
    AudioKit::RawLayout layout;
    layout.channels = 1 + ((selector >> 2) & 1);
    layout.frequency = 48000;
    layout.format = AudioKit::SoundFormat(1 + ((selector >> 3) % 5));
    AudioKit::DecodedAudio decoded;
    const AudioKit::Result result = AudioKit::DecodeSoundData(data + 1, size - 1, suggested, raw, layout, &decoded);
    if (result != AudioKit::kOk)
    {
        Check(decoded.samples.empty() && decoded.frames == 0, "a refusal leaves nothing");
        return 0;
    }
    Check(decoded.channels >= 1, "an accepted sound has channels");
    Check(decoded.frames <= AudioKit::GetDecodeFrameLimit(), "the frame limit holds");
    Check(decoded.samples.size() == size_t(decoded.frames) * size_t(decoded.channels), "frames × channels samples");
    for (float v : decoded.samples)
        Check(std::isfinite(v), "samples are finite");
    return 0;
}
