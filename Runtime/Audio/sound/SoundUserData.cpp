#include "Runtime/Audio/sound/SoundUserData.h"

const char kSoundChannelInstanceUserDataText[] =
    "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundChannelInstance]";
const char kSoundHandleInstanceUserDataText[] =
    "static const char *SoundUserDataGeneric::GetUserDataString() [T = SoundHandle::Instance]";

uint32_t SoundTypeTag(const char* text)
{
    // Standard CRC-32: reflected 0x04C11DB7, start and final XOR all ones.
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        crc ^= *p;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t SoundChannelInstanceTag()
{
    static const uint32_t tag = SoundTypeTag(kSoundChannelInstanceUserDataText);
    return tag;
}

uint32_t SoundHandleInstanceTag()
{
    static const uint32_t tag = SoundTypeTag(kSoundHandleInstanceUserDataText);
    return tag;
}

void* SoundUserDataOwner(void* userData, uint32_t tag)
{
    const SoundUserDataGeneric* record = static_cast<const SoundUserDataGeneric*>(userData);
    if (record == nullptr || record->tag != tag)
        return nullptr;
    return record->owner;
}
