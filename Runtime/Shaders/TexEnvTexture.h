#pragma once
// What a texture environment needs of the texture bound to it. The texture classes implement
// it; they keep the list of environments that hold them and tell each of UV-scale and mip-bias
// changes (SetUVScale, SetMipBias).
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Veltrace
{
class TexEnv;
}

class TexEnvTexture
{
public:
    virtual ~TexEnvTexture() {}
    virtual TextureID GetTextureID() const = 0;
    // 2 2D, 3 3D, 4 cube map.
    virtual int GetDimension() const = 0;
    virtual float GetTexelSizeX() const = 0;
    virtual float GetTexelSizeY() const = 0;
    // The size of what was uploaded.
    virtual int GetGLWidth() const = 0;
    virtual int GetGLHeight() const = 0;
    virtual int GetUsageMode() const = 0;
    virtual int GetStoredColorSpace() const = 0;
    virtual float GetUVScaleX() const = 0;
    virtual float GetUVScaleY() const = 0;
    virtual float GetMipBias() const = 0;
    // Stores (this, index) in the environment (SetTextureUser) and appends it.
    virtual void AddTexEnvUser(Veltrace::TexEnv* user) = 0;
    // Removes the user at index and clears its back-reference.
    virtual void RemoveTexEnvUser(Veltrace::TexEnv* user, int index) = 0;
};

struct Vector4f;
// The "_HDR" decoding vector of the texture: its usage, and its stored colour space when the
// active colour space is linear.
Vector4f GetTextureDecodeValuesForTexture(const TexEnvTexture& texture);
// What unbound texture properties of a dimension sample; 0 until the built-in textures are
// made.
TextureID GetDefaultTextureIDForDimension(int dimension);
void SetDefaultTextureIDForDimension(int dimension, TextureID id);
