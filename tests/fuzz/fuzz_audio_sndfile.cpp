// Arbitrary bytes to the sampled-sound decoder (WAV, raw PCM, MPEG). The first byte picks
// the suggested type and, for raw data, its layout. Invariants: decoding never crashes; a
// refusal leaves nothing; an accepted sound holds frames × channels finite samples within
// the frame limit.
#include <cstdint>
#include "tests/fuzz/AudioDecodeChecks.h"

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
    AudioFuzz::CheckDecoded(result, decoded);
    return 0;
}
