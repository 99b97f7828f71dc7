#pragma once
// The GI runtime's texture factories: 2D textures (atlases, debug views) and cube maps made
// from code, their pixels owned, zeroed and uploaded.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class Cubemap;
class Texture2D;

// usageMode 0 plain, 2 encoded HDR. Null when the texture cannot be made.
Texture2D* CreateGITexture(int width, int height, TextureFormat format, int usageMode, const char* name);
// textureFlags bit 0: mipmaps. Named "Orvex GI cubemap", trilinear, six zeroed faces.
Cubemap* CreateGICubemap(int size, TextureFormat format, int usageMode, int textureFlags);
// The texture of that instance ID, or null when it is gone or not a 2D texture.
Texture2D* ResolveGITexture(InstanceID id);
