#pragma once
// The invariants every audio decoding fuzz target holds its decoder to: a refusal leaves
// nothing; an accepted sound holds frames × channels finite samples within the frame limit.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include "Platform/AudioKit/AudioKitDecoders.h"

namespace AudioFuzz
{
inline void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

inline void CheckDecoded(AudioKit::Result result, const AudioKit::DecodedAudio& decoded)
{
    if (result != AudioKit::kOk)
    {
        Check(decoded.samples.empty() && decoded.frames == 0, "a refusal leaves nothing");
        return;
    }
    Check(decoded.channels >= 1, "an accepted sound has channels");
    Check(decoded.frames <= AudioKit::GetDecodeFrameLimit(), "the frame limit holds");
    Check(decoded.samples.size() == size_t(decoded.frames) * size_t(decoded.channels), "frames × channels samples");
    for (float v : decoded.samples)
        Check(std::isfinite(v), "samples are finite");
}
} // namespace AudioFuzz
