#pragma once
// The record attached to kit objects as their user data: a type tag (CRC-32 of a per-type
// text), the owner and the text. Readers trust the owner only when the tag matches.
#include <cstdint>

uint32_t SoundTypeTag(const char* text);

struct SoundUserDataGeneric
{
    uint32_t tag;
    void* owner;
    const char* text;
};

// The texts of the two owner types and their tags (computed once).
extern const char kSoundChannelInstanceUserDataText[];
extern const char kSoundHandleInstanceUserDataText[];
uint32_t SoundChannelInstanceTag();
uint32_t SoundHandleInstanceTag();

// The owner behind a kit user-data pointer when its tag is `tag`, else null.
void* SoundUserDataOwner(void* userData, uint32_t tag);
