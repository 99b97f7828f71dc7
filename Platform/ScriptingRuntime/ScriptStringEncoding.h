#pragma once
// The UTF-8 and UTF-16 walks of script strings. Both directions replace what is ill-formed
// (a bad UTF-8 sequence, an unpaired surrogate) by U+FFFD, as the managed encoders do, so a
// string object always holds well-formed UTF-8.
#include <cstddef>
#include <cstdint>

// The code point of the well-formed sequence at bytes (at most available bytes long) and its
// length; -1 with length 1 for a byte that does not start a well-formed sequence (an
// unfinished sequence at the end counts as ill-formed).
int32_t DecodeUtf8Sequence(const unsigned char* bytes, size_t available, size_t* length);
// Writes 1 to 4 bytes; returns their count.
size_t EncodeUtf8CodePoint(uint32_t codePoint, char* out);
inline int32_t Utf16UnitsOf(int32_t codePoint)
{
    return codePoint >= 0x10000 ? 2 : 1;
}
