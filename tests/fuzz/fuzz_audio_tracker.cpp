// Arbitrary bytes to the tracker-module decoder (IT, XM, S3M, MOD). The first byte picks
// the suggested module type. Invariants: decoding never crashes; a
// refusal leaves nothing; an accepted sound holds frames × channels finite samples within
// the frame limit.
#include <cstdint>
#include "tests/fuzz/AudioDecodeChecks.h"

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
    AudioFuzz::CheckDecoded(result, decoded);
    return 0;
}
