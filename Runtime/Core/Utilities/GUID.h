#pragma once
// GUID bytes from the platform's UUID generator, and their hexadecimal text.
#include <cstdint>
#include <string>

// Fills 16 bytes with a new UUID.
void GenerateGUID(unsigned char* out);

// Each of the four words as 8 lower-case hexadecimal digits, most significant first,
// words in order: exactly 32 characters, no terminator.
void FormatGUIDHex(const uint32_t data[4], char* out);
std::string GUIDToString(const uint32_t data[4]);
