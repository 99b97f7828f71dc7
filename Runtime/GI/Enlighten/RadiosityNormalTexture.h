#pragma once
// The engine's normal (directionality) image of a GI system: one allocation through the kit's
// allocator, this header followed by width × height 8-bit RGBA texels.
#include <cstdint>

struct RadiosityNormalTexture
{
    int32_t width;
    int32_t height;
    uint8_t* texels;
};
static_assert(sizeof(RadiosityNormalTexture) <= 16, "the texels follow a 16-byte header");

// Releases the object through the kit's allocator; null is allowed.
void ReleaseRadiosityNormalTexture(RadiosityNormalTexture* texture);
