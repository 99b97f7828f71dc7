#pragma once
// Turns one destination row of an integer layout into pixels of one or two source rows:
// channel conversion, nearest sampling of a scaled row, or bilinear filtering.
#include <cstdint>
#include "Runtime/Graphics/Image/BlitterBitmap.h"

enum PixelConverterFlags : uint32_t
{
    kConvertScale = 1,
    kConvertChannels = 2,
    kConvertBilinear = 4,
};

struct PixelConverterChannel
{
    uint32_t leftShift = 0;
    uint32_t rightShift = 0;
    uint32_t replicationShift = 0;
    uint32_t shiftedMask = 0;
    uint32_t destinationMask = 0;
};

struct PixelConverter;

struct ConvertRowArgs
{
    uint8_t* destination = nullptr;
    const uint8_t* source = nullptr;
    const uint8_t* nextSource = nullptr; // the row below, for bilinear
    uint32_t count = 0;
    uint32_t sourceXStart = 0; // 16.16
    uint32_t sourceXStep = 0; // 16.16
    uint32_t verticalFraction = 0; // 0..65535
};

typedef void (*ConvertRowFunc)(const PixelConverter& converter, const ConvertRowArgs& args);

struct PixelConverter
{
    PixelConverterChannel channels[4]; // red, green, blue, alpha
    PixelConverterChannel luminance;
    uint32_t alphaFill = 0;
    PixelFormatDescriptor destinationLayout;
    PixelFormatDescriptor sourceLayout;
    uint32_t flags = 0;
    ConvertRowFunc convertRow = nullptr;
};

// Fills the converter for the two layouts and flags; leaves convertRow null when no routine applies.
void SelectPixelConverter(PixelConverter& converter, const PixelFormatDescriptor& destination,
                          const PixelFormatDescriptor& source, uint32_t flags);

// One channel of the generic convert rule from source mask to destination mask.
PixelConverterChannel MakeConverterChannel(uint32_t sourceMask, uint32_t destinationMask);
