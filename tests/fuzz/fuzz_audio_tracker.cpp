// Arbitrary bytes to the tracker-module decoder (IT, XM, S3M, MOD). The first byte picks
// the suggested module type. Invariants: decoding never crashes; a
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
        AudioKit::SetDecodeFrameLimit(48000);
        return true;
    }();
    (void)limited;
    if (size == 0)
        return 0;
    const AudioKit::SoundType types[] = {AudioKit::kSoundTypeMOD, AudioKit::kSoundTypeIT, AudioKit::kSoundTypeXM,
                                         AudioKit::kSoundTypeS3M};
    const AudioKit::SoundType suggested = types[data[0] & 3];
    const bool raw = false;
    const AudioKit::RawLayout layout;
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
