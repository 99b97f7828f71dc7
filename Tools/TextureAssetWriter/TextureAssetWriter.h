#pragma once
// Makes texture assets for player data and test fixtures with the engine's own texture
// classes (pixels drawn in code or decoded from PNG bytes), and writes the textures the
// player ships with.
#include <cstddef>
#include <string>
#include "Runtime/Graphics/Image/TextureFormat.h"

class Texture2D;
class Texture3D;

// A 2D texture holding the pixels (width x height of the format, rows bottom up); with
// mipMaps the chain is built from them. Null when the shape is refused (logged).
Texture2D* CreateTexture2DAsset(const char* name, int width, int height, TextureFormat format, const void* pixels,
                                bool mipMaps);
// A 2D texture decoded from PNG or JPEG bytes; null when the bytes are no picture.
Texture2D* CreateTexture2DFromImageFile(const char* name, const void* bytes, size_t size, bool mipMaps);
// A volume texture holding level 0 of the pixels; with mipMaps the chain is built.
Texture3D* CreateTexture3DAsset(const char* name, int width, int height, int depth, TextureFormat format,
                                const void* pixels, bool mipMaps);

// The shipped textures, in path-ID order.
extern const char* const kShippedTextureNames[3];
// Writes a serialized file of the shipped textures (the builder's "sharedassets0.assets"),
// registering the graphics library when the caller has not; false with the reason.
bool WriteTextureAssets(const std::string& path, std::string& error);
