#include "Runtime/Shaders/TexEnvTexture.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Graphics/Image/ImageReference.h"

namespace
{
TextureID gDefaultTextures[6] = {};
}

Vector4f GetTextureDecodeValuesForTexture(const TexEnvTexture& texture)
{
    const bool linear = GetActiveColorSpace() == 1 && texture.GetStoredColorSpace() != 0;
    return GetTextureDecodeValues(texture.GetUsageMode(), linear, 1.0f);
}

TextureID GetDefaultTextureIDForDimension(int dimension)
{
    return dimension >= 0 && dimension < 6 ? gDefaultTextures[dimension] : 0;
}

void SetDefaultTextureIDForDimension(int dimension, TextureID id)
{
    if (dimension >= 0 && dimension < 6)
        gDefaultTextures[dimension] = id;
}
