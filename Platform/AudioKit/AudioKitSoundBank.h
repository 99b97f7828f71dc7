#pragma once
// The sound-bank container: a header ("SBNK", version 1, sub-sound count, reserved word),
// then per sub-sound its offset and size (UInt64 each, from the start of the container,
// little-endian); each sub-sound is a whole sound file the decoders read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
struct SoundBankEntry
{
    uint64_t offset;
    uint64_t size;
};

enum : uint32_t
{
    kSoundBankVersion = 1,
    kSoundBankHeaderSize = 16,
    kSoundBankMaxSubSounds = 4096,
};

bool IsSoundBank(const uint8_t* data, size_t size);
// kErrFormat when the bytes are no container or an entry lies outside them.
Result ParseSoundBank(const uint8_t* data, size_t size, std::vector<SoundBankEntry>* entries);
// A resource file of sound banks laid end to end (what the player data holds): true when
// every bank's table fits and lists no empty sub-sound; otherwise what is wrong, in words
// that follow "it is " ("a damaged sound bank (...)"). An empty file holds no bank and is fine.
bool CheckSoundBankFile(const uint8_t* data, size_t size, std::string* problem);
std::vector<uint8_t> WriteSoundBank(const std::vector<std::vector<uint8_t>>& subSounds);
} // namespace AudioKit
