#pragma once
// Small string helpers shared across the engine.
#include "Runtime/Core/Allocator/TempString.h"
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

bool StartsWith(std::string_view text, std::string_view prefix);

// Difference of the first differing bytes (as unsigned), 0 when equal.
int CompareCStrings(const char* a, const char* b);
// The same with only A-Z folded to a-z.
int CompareCStringsIgnoreCase(const char* a, const char* b);

// Decimal conversion as the C library does it; values past the int range are clamped.
int StringToInt(const char* text);
std::string IntToString(int value);

// Reads [+-]digits[.digits] (no exponent); the characters read go to *outLength when given.
float ParseFloatPrefix(const char* text, size_t* outLength = nullptr);

// printf-style formatting into out; the result is cut at 10239 characters.
void FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void FormatStringV(std::string& out, const char* format, va_list arguments);
// The same into a string on the calling thread's temporary stack.
void FormatTempString(TempString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// out = first, then separator when first and second are both non-empty, then second.
void JoinWithSeparator(std::string& out, std::string_view first, std::string_view separator,
                       std::string_view second);

// Two characters per byte, high nibble first. Characters other than 0-9, A-F, a-f (and
// characters past the end of the text) give 0 nibbles.
void HexToBytes(std::string_view hex, size_t byteCount, uint8_t* outBytes);
// Two lower-case characters per byte, high nibble first, into out (2 * count characters,
// no terminator).
void BytesToHex(const void* bytes, size_t count, char* out);
std::string BytesToHexString(const void* bytes, size_t count);

// The text without leading and trailing characters that occur in the set.
std::string TrimCharacters(std::string_view text, std::string_view set);

// Appends the non-empty parts between separators to out. With a maximum above 0 at most
// that many parts are appended, and the last keeps the separators of the rest.
void SplitString(std::string_view text, char separator, std::vector<std::string>& out, int maximum = 0);
