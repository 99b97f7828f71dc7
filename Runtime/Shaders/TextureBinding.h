#pragma once
// One fixed-function texture stage of a pass as the device receives it (52 bytes, copied
// byte for byte by the threaded device): the texture property, the combiner words and the
// constant colour.
#include <cstdint>
#include "Runtime/Shaders/PassState.h"

namespace Veltrace
{
struct TextureBinding
{
    int32_t texture = -1;
    uint32_t colorCombiner = 0x01010000u;
    uint32_t alphaCombiner = 0x01050004u;
    StateValue constantColor[4];
    int32_t constantColorIndex = -1;
    uint8_t hasConstantColor = 0;
    uint8_t usesLightmapMatrix = 0;
    uint8_t padding[2] = {};
};
static_assert(sizeof(TextureBinding) == 52, "texture stage layout");
} // namespace Veltrace
