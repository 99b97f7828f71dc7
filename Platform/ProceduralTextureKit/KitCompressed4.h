#pragma once
// The kit's 4-bit-per-pixel format: 8-byte words for 4x4 blocks in interleaved (Morton) order,
// each a 32-bit modulation word and two 16-bit end colours; images smaller than 8x8 are
// padded to 8x8. The encoder stores each block's mean as both end colours, so a decoder's
// interpolation between blocks gives a smooth version of the image.
#include <cstddef>
#include <cstdint>

namespace ptk
{
size_t Compressed4Size(int width, int height);
// Encodes one RGBA8 level (width * height * 4 bytes) into Compressed4Size bytes.
void EncodeCompressed4(const uint8_t* rgba, int width, int height, uint8_t* out);
} // namespace ptk
