#pragma once
// PNG and JPEG encoding of image views, for texture encoding and screenshots.
#include <cstddef>
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class ImageReference;

// Receives each run of encoded bytes in order.
typedef void (*ImageWriteCallback)(void* output, const void* data, size_t size);

// Rows are written from the last in memory (the top of the picture) to the first.
bool EncodePNGImage(const void* pixels, int width, int height, int rowBytes, TextureFormat format, void* output,
                    ImageWriteCallback write);
bool EncodeJPEGImage(const void* pixels, int width, int height, int rowBytes, int quality, void* output,
                     ImageWriteCallback write);

// RGBA32 when the format has alpha, else RGB24; true when bytes were written.
bool EncodeToPNG(const ImageReference& image, dynamic_array<uint8_t>& buffer);
bool EncodeToJPG(const ImageReference& image, dynamic_array<uint8_t>& buffer, int quality);
bool WriteImageAsPNGFile(const ImageReference& image, const char* path);
