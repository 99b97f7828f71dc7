#pragma once
// Decodes PVRTC (2 and 4 bits per pixel) and ETC2 images into RGBA32 pixels on the processor,
// for devices that cannot sample them and for pixel reads of compressed textures.
#include <cstddef>
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

// Pixel (x, y) goes to destination + (y * destinationRowLength + x) * 4. Answers false, with
// nothing written, for formats other than PVRTC and ETC2, and for data or room too small for
// the image (logged), or a PVRTC size that is not a power of two (logged).
bool DecompressPVRTCOrETC2(TextureFormat format, int width, int height, const void* source, size_t sourceSize,
                           int destinationRowLength, int destinationRows, void* destination, size_t destinationSize);

// Decode every block of an image; the caller has checked the sizes.
void DecodeETC2RGB(uint8_t* destination, const uint8_t* source, int width, int height, int destinationRowLength,
                   int destinationRows);
void DecodeETC2RGBA1(uint8_t* destination, const uint8_t* source, int width, int height, int destinationRowLength,
                     int destinationRows);
void DecodeETC2RGBA8(uint8_t* destination, const uint8_t* source, int width, int height, int destinationRowLength,
                     int destinationRows);
// One colour block (its two big-endian 32-bit halves) into 16 texels, row-major; alpha may be
// null. Punch-through blocks write alpha 0 or 255 (transparent texels are black).
void DecodeETC2Block(uint32_t high, uint32_t low, uint8_t colors[16 * 3], uint8_t* alpha, bool punchThrough);

// Bytes of source data a PVRTC or ETC2 image needs; 0 for other formats.
size_t GetPVRTCOrETC2DataSize(TextureFormat format, int width, int height);
