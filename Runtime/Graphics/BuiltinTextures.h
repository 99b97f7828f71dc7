#pragma once
// The fixed set of small textures the engine makes at graphics start-up: neutral stand-ins for
// missing textures, lookup tables computed in code, a random-rotation texture and dither
// masks. They are bound to the device's built-in texture properties, so that every shader
// finds a texture, a texel size and a decode vector under those names before any scene sets
// them. Each is an engine object referred to by instance ID.
#include "Runtime/Core/Allocator/MemoryLabels.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class Texture;
class Texture2D;
class Texture3D;
class Cubemap;
struct Vector3f;

// Makes every built-in texture once (a second call does nothing), then binds the properties.
void InitializeBuiltinTextures();
// Binds the built-in textures to the active device's built-in texture properties, with their
// texel-size and decode vectors, and sets the default texture of each dimension.
void BindBuiltinTextureProperties();
// Destroys the built-in textures and unbinds them (engine shutdown; the device is still there).
void CleanupBuiltinTextures();

Texture2D* GetWhiteTexture();
Texture2D* GetBlackTexture();
Texture2D* GetBuiltinAttenuationTexture();
Texture2D* GetHaloTexture();
Cubemap* GetBlackCubeTexture();
TextureID GetBlackTextureID();
TextureID GetBlackCubeTextureID();
// 2 and 5 the default 2D texture, 3 the default volume (0 without one), 4 the default cube.
TextureID GetDefaultTextureID(int dimension);
// The built-in texture of that name ("OrvexWhite" ...), or null.
Texture* FindBuiltinTexture(const char* name);

// A new registered Texture2D, reset and after its after-load hook.
Texture2D* CreateTexture2DObject(AfterLoadMode mode, MemoryLabel label);

// Writes the bytes of one pixel of the texture's format.
typedef void (*BuiltinPixelFill)(uint8_t* pixel, int x, int y, int z, void* user);
typedef void (*BuiltinCubePixelFill)(uint8_t* pixel, const Vector3f& direction, void* user);

// colorSpace: 1 sRGB, 0 linear.
Texture2D* CreateBuiltinTexture2D(const char* name, int width, int height, TextureFormat format,
                                  BuiltinPixelFill fill, void* user, int colorSpace, bool mipMaps);
Cubemap* CreateBuiltinCubemap(const char* name, int size, TextureFormat format, BuiltinCubePixelFill fill,
                              void* user, int colorSpace);
Texture3D* CreateBuiltinTexture3D(const char* name, int width, int height, int depth, TextureFormat format,
                                  BuiltinPixelFill fill, void* user, int colorSpace);
