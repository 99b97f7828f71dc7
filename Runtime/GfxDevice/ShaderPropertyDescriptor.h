#pragma once
// The recorded form of one per-draw shader property: the materials code builds blocks of
// these over a buffer of 32-bit values; the devices read them when a block is set.
#include <cstdint>
#include <cstring>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// 16 bytes, also the form the command streams record.
struct ShaderPropertyDescriptor
{
    int32_t name;
    uint8_t rows;
    uint8_t columns;
    // Textures only; 0 otherwise.
    uint8_t textureDimension;
    uint8_t padding;
    int32_t arraySize;
    // In 32-bit units from the start of the value buffer.
    int32_t offset;
};
static_assert(sizeof(ShaderPropertyDescriptor) == 16, "the recorded descriptor is 16 bytes");
static_assert(sizeof(TextureID) == sizeof(float), "a texture ID travels as one value");

// A texture's ID travels bit for bit in one float slot of the value buffer.
inline float TextureIDAsPropertyValue(TextureID id)
{
    float value;
    std::memcpy(&value, &id, sizeof(value));
    return value;
}

inline TextureID PropertyValueAsTextureID(float value)
{
    TextureID id;
    std::memcpy(&id, &value, sizeof(id));
    return id;
}
