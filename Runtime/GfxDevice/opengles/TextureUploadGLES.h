#pragma once
// Image data into GL textures: whole 2D, cube and 3D textures with their mips, sub-rectangles
// of 2D textures, and empty textures for render targets. Formats the device cannot sample
// are converted first.
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"

// dimension: 2 2D, 3 3D, 4 cube. Returns the source bytes consumed.
uint32_t UploadTextureGLES(int dimension, uint32_t texture, TextureFormat format, const uint8_t* data,
                           uint32_t dataSize, uint32_t faceSize, int width, int height, int depth, int mipCount,
                           int colorSpace);
void UploadTextureSubData2DGLES(uint32_t texture, TextureFormat format, const uint8_t* data, uint32_t dataSize,
                                int mip, int x, int y, int width, int height, int colorSpace);
// The number of mips to upload.
int AllocateTextureStorageGLES(int dimension, TextureFormat format, uint32_t internalFormat, int width, int height,
                               int depth, int mipCount);
// Binds the texture on unit 0 and gives it storage without data. Returns true when the storage
// is multisampled: the texture then lives on GL_TEXTURE_2D_MULTISAMPLE and is not bound.
bool CreateEmptyTextureGLES(uint32_t texture, int dimension, uint32_t internalFormat, int width, int height, int depth,
                            bool mipmapped, int samples);
// Whether a 2D texture surface of that many samples gets multisampled texture storage (rather
// than single-sample storage rendered into through the render-to-texture extension).
bool UsesMultisampleTextureGLES(int dimension, int samples);
