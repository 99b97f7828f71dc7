#include "Runtime/Shaders/TexEnv.h"
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvTexture.h"

namespace Veltrace
{
namespace
{
const char* const kDimensionNames[] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
constexpr float kSnapEpsilon = 1e-6f;
constexpr uint32_t kBuiltinTextureBits = 0xC0000000u;

TexEnv* gNullTexEnvs[6] = {};

float Absolute(float v)
{
    return v < 0.0f ? -v : v;
}

// The texture a default name stands for while nothing is bound.
TextureID DefaultTextureID(int32_t name)
{
    if (name == -1)
        return 0;
    if ((uint32_t(name) & kBuiltinTextureBits) == kBuiltinTextureBits)
    {
        const uint32_t index = uint32_t(name) & ~kBuiltinTextureBits;
        return index < uint32_t(kShaderTexEnvCount) ? GetBuiltinShaderValues().GetTexEnvParam(int(index)).textureID
                                                     : 0;
    }
    if (uint32_t(name) >= 0x40000000u)
        return 0;
    const PropertySheet* global = GetGlobalShaderState().properties;
    if (global == nullptr)
        return 0;
    auto found = global->GetTexEnvs().find(name);
    return found != global->GetTexEnvs().end() && found->second.texEnv != nullptr ? found->second.texEnv->effectiveID
                                                                                  : 0;
}
} // namespace

const char* GetTexEnvDimensionName(int dimension)
{
    return dimension >= 0 && dimension <= 5 ? kDimensionNames[dimension] : "";
}

TexEnv::TexEnv(int propertyDimension_, int32_t defaultTextureName_)
    : propertyDimension(propertyDimension_), defaultTextureName(defaultTextureName_)
{
}

TexEnv::~TexEnv()
{
    Detach();
}

void TexEnv::Detach()
{
    if (m_Texture != nullptr)
        m_Texture->RemoveTexEnvUser(this, m_UserIndex);
    m_Texture = nullptr;
    m_UserIndex = 0;
}

void TexEnv::SetTexture(TextureID id, int dimension, TexEnvTexture* texture, Vector4f* link)
{
    stLink = link;
    boundID = id;
    effectiveID = id != 0 ? id : DefaultTextureID(defaultTextureName);
    boundDimension = dimension;
    uvScale[0] = uvScale[1] = 1.0f;
    mipBias = 0.0f;
    if (texture == nullptr)
        return;
    uvScale[0] = texture->GetUVScaleX();
    uvScale[1] = texture->GetUVScaleY();
    mipBias = texture->GetMipBias();
    if (m_Texture != texture)
    {
        Detach();
        texture->AddTexEnvUser(this);
    }
    if (propertyDimension != kTexEnvDimAny && texture->GetDimension() != propertyDimension)
    {
        char message[160];
        std::snprintf(message, sizeof(message),
                      "Error assigning %s texture to %s texture property: Dimensions must match",
                      GetTexEnvDimensionName(texture->GetDimension()), GetTexEnvDimensionName(propertyDimension));
        ErrorString(message);
    }
}

void TexEnv::SetScale(float x, float y)
{
    if (Absolute(x - 1.0f) <= kSnapEpsilon && Absolute(y - 1.0f) <= kSnapEpsilon)
        x = y = 1.0f;
    scale[0] = x;
    scale[1] = y;
}

void TexEnv::SetOffset(float x, float y)
{
    if (Absolute(x) <= kSnapEpsilon && Absolute(y) <= kSnapEpsilon)
        x = y = 0.0f;
    offset[0] = x;
    offset[1] = y;
}

void TexEnv::SetScaleOffsetComponent(int component, float value)
{
    if (component == 0 || component == 1)
        scale[component] = value;
    else if (component == 2 || component == 3)
        offset[component - 2] = value;
}

void TexEnv::ComputeST(Vector4f& st) const
{
    st = Vector4f(uvScale[0] * scale[0], uvScale[1] * scale[1], offset[0], offset[1]);
}

void TexEnv::NotifyOwner()
{
    if (owner != nullptr && owner->GetOwner() != nullptr)
        owner->GetOwner()->SetPassCacheDirty();
}

void TexEnv::SetUVScale(float x, float y)
{
    uvScale[0] = x;
    uvScale[1] = y;
    if (stLink != nullptr)
        *stLink = Vector4f(scale[0] * x, scale[1] * y, offset[0], offset[1]);
    NotifyOwner();
}

void TexEnv::SetMipBias(float bias)
{
    mipBias = bias;
    NotifyOwner();
}

void TexEnv::SetRawTexture(TextureID id, float uvScaleX, float uvScaleY)
{
    effectiveID = id;
    mipBias = 0.0f;
    Detach();
    uvScale[0] = uvScaleX;
    uvScale[1] = uvScaleY;
    stLink = nullptr;
}

void TexEnv::SetTextureAndCompanions(TexEnvTexture* texture, Vector4f* texelSizeOut, int builtinTexelSizeIndex,
                                     Vector4f* hdrOut, int builtinHDRIndex)
{
    if (texture == nullptr)
    {
        SetTexture(0, 0, nullptr, nullptr);
        return;
    }
    SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
    const Vector4f texel(texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                         float(texture->GetGLHeight()));
    const Vector4f hdr = GetTextureDecodeValuesForTexture(*texture);
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    if (texelSizeOut != nullptr)
        *texelSizeOut = texel;
    if (builtinTexelSizeIndex >= 0 && builtinTexelSizeIndex < kShaderVecCount)
        builtins.SetVectorParam(builtinTexelSizeIndex, texel);
    if (hdrOut != nullptr)
        *hdrOut = hdr;
    if (builtinHDRIndex >= 0 && builtinHDRIndex < kShaderVecCount)
        builtins.SetVectorParam(builtinHDRIndex, hdr);
}

void TexEnv::PrepareTextureBinding(GfxTextureBinding& binding) const
{
    binding.textureID = effectiveID;
    int dimension = boundDimension;
    if (binding.textureID == 0)
    {
        binding.textureID = GetDefaultTextureIDForDimension(propertyDimension);
        if (dimension == kTexEnvDimNone || dimension == kTexEnvDimAny)
            dimension = kTexEnvDim2D;
    }
    binding.mipBias = mipBias;
    binding.dimension = uint8_t(dimension);
}

const TexEnv& GetNullTexEnv(int dimension)
{
    InitVeltraceRuntime();
    return *gNullTexEnvs[dimension >= 0 && dimension <= 5 ? dimension : 0];
}

void InitVeltraceRuntime()
{
    if (gNullTexEnvs[0] != nullptr)
        return;
    for (int i = 0; i < 6; ++i)
    {
        gNullTexEnvs[i] = new TexEnv(i, -1);
        gNullTexEnvs[i]->boundDimension = i;
    }
}

void CleanupVeltraceRuntime()
{
    for (TexEnv*& env : gNullTexEnvs)
    {
        delete env;
        env = nullptr;
    }
}
} // namespace Veltrace
