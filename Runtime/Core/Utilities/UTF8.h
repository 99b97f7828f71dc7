#pragma once
// Conversions between UTF-8 and UTF-16.
#include <cstddef>
#include <cstdint>

// Strict: any ill-formed sequence (overlong form, encoded surrogate, code point above
// U+10FFFF, byte that cannot start or continue a sequence) answers false with count 0.
// An input that ends inside a sequence that is well-formed so far drops that sequence and
// answers true. out needs room for byteCount units.
bool UTF8ToUTF16(const char* utf8, size_t byteCount, uint16_t* out, size_t* outCount);

// Whether the bytes are well-formed UTF-8 as UTF8ToUTF16 judges them, with no sequence cut
// off at the end.
bool IsWellFormedUTF8(const char* utf8, size_t byteCount);

// Lenient: a high surrogate followed by a low one becomes one code point; every other unit,
// an unpaired surrogate too, is encoded as it stands. Always true. out needs room for
// 4 * unitCount bytes.
bool UTF16ToUTF8(const uint16_t* utf16, size_t unitCount, char* out, size_t* outCount);
