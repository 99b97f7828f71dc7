#include "Platform/AudioKit/AudioKitSoundBank.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace AudioKit
{
namespace
{
const char kMagic[4] = {'S', 'B', 'N', 'K'};

uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t Read64(const uint8_t* p) { return uint64_t(Read32(p)) | uint64_t(Read32(p + 4)) << 32; }
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v)
{
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}
} // namespace

bool IsSoundBank(const uint8_t* data, size_t size)
{
    return size >= kSoundBankHeaderSize && std::memcmp(data, kMagic, 4) == 0;
}

Result ParseSoundBank(const uint8_t* data, size_t size, std::vector<SoundBankEntry>* entries)
{
    entries->clear();
    if (!IsSoundBank(data, size) || Read32(data + 4) != kSoundBankVersion)
        return kErrFormat;
    const uint32_t count = Read32(data + 8);
    if (count > kSoundBankMaxSubSounds || kSoundBankHeaderSize + uint64_t(count) * 16 > size)
        return kErrFormat;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* e = data + kSoundBankHeaderSize + i * 16;
        const SoundBankEntry entry = {Read64(e), Read64(e + 8)};
        if (entry.offset > size || entry.size > size - entry.offset)
        {
            entries->clear();
            return kErrFormat;
        }
        entries->push_back(entry);
    }
    return kOk;
}

bool CheckSoundBankFile(const uint8_t* data, size_t size, std::string* problem)
{
    char text[160];
    size_t position = 0;
    while (position < size)
    {
        std::vector<SoundBankEntry> entries;
        if (ParseSoundBank(data + position, size - position, &entries) != kOk)
        {
            std::snprintf(text, sizeof(text),
                          "a damaged sound bank (at offset %zu its header or table does not fit the file)",
                          position);
            *problem = text;
            return false;
        }
        // The next bank follows this one's last byte.
        uint64_t end = kSoundBankHeaderSize + uint64_t(entries.size()) * 16;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (entries[i].size == 0)
            {
                std::snprintf(text, sizeof(text),
                              "a damaged sound bank (sub-sound %zu of the bank at offset %zu is empty)", i,
                              position);
                *problem = text;
                return false;
            }
            end = std::max(end, entries[i].offset + entries[i].size);
        }
        position += size_t(end);
    }
    return true;
}

std::vector<uint8_t> WriteSoundBank(const std::vector<std::vector<uint8_t>>& subSounds)
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    Put32(out, kSoundBankVersion);
    Put32(out, uint32_t(subSounds.size()));
    Put32(out, 0);
    uint64_t offset = kSoundBankHeaderSize + subSounds.size() * 16;
    for (const std::vector<uint8_t>& s : subSounds)
    {
        Put64(out, offset);
        Put64(out, s.size());
        offset += s.size();
    }
    for (const std::vector<uint8_t>& s : subSounds)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}
} // namespace AudioKit
