#include "Runtime/Graphics/BuiltinTextures.h"
#include <cstring>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextureContent.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/SharedTextureData.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/TexEnvTexture.h"

namespace
{
constexpr int kBuiltinHideFlags = 61;
constexpr int kLinear = 0;
constexpr int kSRGB = 1;

enum BuiltinTextureSlot
{
    kNormalMap,
    kWhite,
    kBlack,
    kRandomRotation,
    kRed,
    kGrey,
    kGrayscaleRamp,
    kHalo,
    kAttenuation,
    kBlackCube,
    kDefault2D,
    kDefault3D,
    kDefaultCube,
    kDitherMask2D,
    kDitherMask3D,
    kNHxRoughness,
    kBuiltinTextureSlotCount,
};

const char* const kSlotNames[kBuiltinTextureSlotCount] = {
    "OrvexNormalMap", "OrvexWhite",        "OrvexBlack",       "OrvexRandomRotation", "OrvexRed",
    "OrvexGrey",      "OrvexGrayscaleRamp", "OrvexHalo",        "OrvexAttenuation",    "OrvexBlackCube",
    "OrvexDefault2D", "OrvexDefault3D",     "OrvexDefaultCube", "OrvexDitherMask2D",   "OrvexDitherMask3D",
    "OrvexNHxRoughness"};

struct PropertyBinding
{
    BuiltinTextureSlot slot;
    const char* texelSize;
    const char* decode;
};

// By built-in texture property index.
const PropertyBinding kPropertyBindings[] = {
    {kWhite, "white_TexelSize", "white_HDR"},
    {kBlack, "black_TexelSize", "black_HDR"},
    {kRed, "red_TexelSize", "red_HDR"},
    {kGrey, "gray_TexelSize", "gray_HDR"},
    {kGrey, "grey_TexelSize", "grey_HDR"},
    {kGrayscaleRamp, "grayscaleRamp_TexelSize", "grayscaleRamp_HDR"},
    {kGrayscaleRamp, "greyscaleRamp_TexelSize", "greyscaleRamp_HDR"},
    {kNormalMap, "bump_TexelSize", "bump_HDR"},
    {kBlackCube, "blackCube_TexelSize", "blackCube_HDR"},
    {kBlack, "lightmap_TexelSize", "lightmap_HDR"},
    {kBlack, "orvex_Lightmap_TexelSize", "orvex_Lightmap_HDR"},
    {kBlack, "orvex_LightmapInd_TexelSize", "orvex_LightmapInd_HDR"},
    {kBlack, "orvex_DynamicLightmap_TexelSize", "orvex_DynamicLightmap_HDR"},
    {kBlack, "orvex_DynamicLightmapDirectionality_TexelSize", "orvex_DynamicLightmapDirectionality_HDR"},
    {kBlack, "orvex_DynamicLightmapDirectionality_TexelSize", "orvex_DynamicLightmapDirectionality_HDR"},
    {kDitherMask3D, "_DitherMaskLOD_TexelSize", "_DitherMaskLOD_HDR"},
    {kDitherMask2D, "_DitherMaskLOD2D_TexelSize", "_DitherMaskLOD2D_HDR"},
    {kRandomRotation, "orvex_RandomRotation16_TexelSize", "orvex_RandomRotation16_HDR"},
    {kNHxRoughness, "orvex_NHxRoughness_TexelSize", "orvex_NHxRoughness_HDR"},
    {kBlackCube, "orvex_SpecCube_TexelSize", "orvex_SpecCube0_HDR"},
};
constexpr int kBoundPropertyCount = int(sizeof(kPropertyBindings) / sizeof(kPropertyBindings[0]));

InstanceID gTextures[kBuiltinTextureSlotCount] = {};
bool gInitialized = false;
// Persists between uses, as the engine's generator does.
BuiltinTextureRandom gRotationRandom = BuiltinTextureRandom::FromSeed(0);

Texture* Resolve(BuiltinTextureSlot slot)
{
    Object* object = gTextures[slot] != 0 ? Object::IDToPointer(gTextures[slot]) : nullptr;
    return object != nullptr && object->IsDerivedFrom(ClassID(Texture)) ? static_cast<Texture*>(object) : nullptr;
}

TextureID IDOf(BuiltinTextureSlot slot)
{
    Texture* texture = Resolve(slot);
    return texture != nullptr ? texture->GetTextureID() : 0;
}

int VectorIndex(const char* name)
{
    for (size_t i = 0; i < builtinshadernames::kVectorCount; ++i)
        if (std::strcmp(builtinshadernames::kVectorNames[i], name) == 0)
            return int(i);
    return -1;
}

void FillConstant(uint8_t* pixel, int, int, int, void* user)
{
    std::memcpy(pixel, user, 4);
}

void FillCubeConstant(uint8_t* pixel, const Vector3f&, void* user)
{
    std::memcpy(pixel, user, 4);
}

void FillRandomRotation(uint8_t* pixel, int, int, int, void*)
{
    BuiltinRandomRotationPixel(gRotationRandom, pixel);
}

void FillGrayscaleRamp(uint8_t* pixel, int x, int, int, void*)
{
    std::memset(pixel, x, 4);
}

void FillHalo(uint8_t* pixel, int x, int y, int, void*)
{
    *pixel = BuiltinHaloValue(x, y);
}

void FillAttenuation16(uint8_t* pixel, int x, int, int, void*)
{
    const uint16_t value = BuiltinAttenuationValue16(x);
    std::memcpy(pixel, &value, 2);
}

void FillAttenuation8(uint8_t* pixel, int x, int, int, void*)
{
    *pixel = BuiltinAttenuationValue8(x);
}

void FillDitherMask2D(uint8_t* pixel, int x, int y, int, void*)
{
    *pixel = BuiltinDitherMaskValue(x, y);
}

// Slice z of the volume is level z of the 2D mask.
void FillDitherMask3D(uint8_t* pixel, int x, int y, int z, void*)
{
    *pixel = BuiltinDitherMaskValue(x, z * 4 + y);
}

struct LookupSize
{
    int width, height;
};

void FillNHxRoughness16(uint8_t* pixel, int x, int y, int, void* user)
{
    const LookupSize& size = *static_cast<const LookupSize*>(user);
    const uint16_t value = uint16_t(BuiltinNHxRoughnessValue(x, y, size.width, size.height) * 65535.0f + 0.5f);
    std::memcpy(pixel, &value, 2);
}

void FillNHxRoughness8(uint8_t* pixel, int x, int y, int, void* user)
{
    const LookupSize& size = *static_cast<const LookupSize*>(user);
    *pixel = uint8_t(BuiltinNHxRoughnessValue(x, y, size.width, size.height) * 255.0f + 0.5f);
}

// Registered and reset.
template <class T> T* ProduceTexture(MemoryLabel label)
{
    Object* object = Object::Produce(T::kClassID, 0, label, ObjectCreationMode::Default);
    if (object == nullptr)
        return nullptr;
    T* texture = static_cast<T*>(object);
    texture->Reset();
    return texture;
}

template <class T> T* ProduceBuiltin()
{
    T* texture = ProduceTexture<T>(kMemTexture);
    if (texture != nullptr)
        texture->SetHideFlags(kBuiltinHideFlags);
    return texture;
}

// The top level of one image of the texture's own pixels (uncompressed formats only).
uint8_t* TopLevel(Texture2D& texture, int image)
{
    texture.UnshareTextureData();
    const SharedTextureData* data = texture.GetPixelData();
    return data != nullptr ? const_cast<uint8_t*>(data->GetImageData(image)) : nullptr;
}

InstanceID IDOrZero(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}
} // namespace

Texture2D* CreateTexture2DObject(AfterLoadMode mode, MemoryLabel label)
{
    Texture2D* texture = ProduceTexture<Texture2D>(label);
    if (texture != nullptr)
        texture->AfterLoad(mode);
    return texture;
}

Texture2D* CreateBuiltinTexture2D(const char* name, int width, int height, TextureFormat format,
                                  BuiltinPixelFill fill, void* user, int colorSpace, bool mipMaps)
{
    Texture2D* texture = CreateTexture2DObject(AfterLoadMode::Default, kMemTexture);
    if (texture == nullptr)
        return nullptr;
    texture->SetHideFlags(kBuiltinHideFlags);
    if (!texture->InitTexture(width, height, format, mipMaps ? kTexInitMipMaps : 0, 1))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetStoredColorSpaceNoApply(colorSpace);
    texture->SetName(name);
    const int bytes = GetBytesFromTextureFormat(format);
    if (uint8_t* pixels = TopLevel(*texture, 0))
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                fill(pixels + (size_t(y) * width + x) * bytes, x, y, 0, user);
    texture->GetSettings().m_Aniso = 0;
    texture->Apply(mipMaps, false);
    return texture;
}

Cubemap* CreateBuiltinCubemap(const char* name, int size, TextureFormat format, BuiltinCubePixelFill fill,
                              void* user, int colorSpace)
{
    Cubemap* cube = ProduceBuiltin<Cubemap>();
    if (cube == nullptr)
        return nullptr;
    if (!cube->InitTexture(size, size, format, 0, 6))
    {
        DestroySingleObject(cube);
        return nullptr;
    }
    cube->SetStoredColorSpaceNoApply(colorSpace);
    cube->SetName(name);
    const int bytes = GetBytesFromTextureFormat(format);
    for (int face = 0; face < 6; ++face)
    {
        uint8_t* pixels = TopLevel(*cube, face);
        if (pixels == nullptr)
            continue;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const float u = 2.0f * float(x) / float(size) - 1.0f;
                const float v = 2.0f * float(y) / float(size) - 1.0f;
                const Vector3f directions[6] = {Vector3f(1, -v, -u), Vector3f(-1, -v, u), Vector3f(u, 1, v),
                                                Vector3f(u, -1, -v), Vector3f(u, -v, 1),  Vector3f(-u, -v, -1)};
                fill(pixels + (size_t(y) * size + x) * bytes, directions[face], user);
            }
    }
    cube->Apply(false, false);
    cube->GetSettings().m_WrapMode = kTexWrapClamp;
    cube->ApplySettings();
    return cube;
}

Texture3D* CreateBuiltinTexture3D(const char* name, int width, int height, int depth, TextureFormat format,
                                  BuiltinPixelFill fill, void* user, int colorSpace)
{
    Texture3D* texture = ProduceBuiltin<Texture3D>();
    if (texture == nullptr)
        return nullptr;
    if (!texture->InitTexture(width, height, depth, format, false))
    {
        DestroySingleObject(texture);
        return nullptr;
    }
    texture->SetStoredColorSpaceNoApply(colorSpace);
    texture->SetName(name);
    const int bytes = GetBytesFromTextureFormat(format);
    uint8_t* data = texture->GetImageData();
    for (int z = 0; z < depth && data != nullptr; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                fill(data + ((size_t(z) * height + y) * width + x) * bytes, x, y, z, user);
    texture->Apply(false);
    return texture;
}

void InitializeBuiltinTextures()
{
    // The engine's object clean-up destroys them with every other object; a later start makes
    // the set again.
    if (gInitialized && Resolve(kWhite) != nullptr)
        return;
    for (InstanceID& id : gTextures)
    {
        if (id != 0)
            DestroySingleObject(Object::IDToPointer(id));
        id = 0;
    }
    gInitialized = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool r16 = caps.supportsTextureFormat[kTexFormatR16] != 0;
    const TextureFormat lookupFormat = r16 ? kTexFormatR16 : kTexFormatAlpha8;

    uint8_t normal[4] = {127, 127, 255, 127};
    uint8_t white[4] = {255, 255, 255, 255};
    uint8_t black[4] = {0, 0, 0, 0};
    uint8_t red[4] = {255, 0, 0, 0};
    uint8_t grey[4] = {127, 127, 127, 127};
    uint8_t middle[4] = {128, 128, 128, 128};

    gTextures[kNormalMap] =
        IDOrZero(CreateBuiltinTexture2D(kSlotNames[kNormalMap], 4, 4, kTexFormatRGBA32, FillConstant, normal, kLinear,
                                        false));
    gTextures[kWhite] = IDOrZero(
        CreateBuiltinTexture2D(kSlotNames[kWhite], 4, 4, kTexFormatRGBA32, FillConstant, white, kSRGB, false));
    gTextures[kBlack] = IDOrZero(
        CreateBuiltinTexture2D(kSlotNames[kBlack], 4, 4, kTexFormatRGBA32, FillConstant, black, kSRGB, false));
    gTextures[kRandomRotation] = IDOrZero(CreateBuiltinTexture2D(
        kSlotNames[kRandomRotation], 16, 16, kTexFormatRGBA32, FillRandomRotation, nullptr, kLinear, false));
    gTextures[kRed] =
        IDOrZero(CreateBuiltinTexture2D(kSlotNames[kRed], 4, 4, kTexFormatRGBA32, FillConstant, red, kSRGB, true));
    gTextures[kGrey] = IDOrZero(
        CreateBuiltinTexture2D(kSlotNames[kGrey], 4, 4, kTexFormatRGBA32, FillConstant, grey, kSRGB, false));

    Texture2D* ramp = CreateBuiltinTexture2D(kSlotNames[kGrayscaleRamp], 256, 2, kTexFormatRGBA32, FillGrayscaleRamp,
                                             nullptr, kLinear, false);
    Texture2D* halo =
        CreateBuiltinTexture2D(kSlotNames[kHalo], 64, 64, kTexFormatAlpha8, FillHalo, nullptr, kLinear, false);
    Texture2D* attenuation = CreateBuiltinTexture2D(kSlotNames[kAttenuation], 1024, 1, lookupFormat,
                                                    r16 ? FillAttenuation16 : FillAttenuation8, nullptr, kLinear,
                                                    false);
    for (Texture2D* clamped : {ramp, halo, attenuation})
        if (clamped != nullptr)
            clamped->SetWrapMode(kTexWrapClamp);
    gTextures[kGrayscaleRamp] = IDOrZero(ramp);
    gTextures[kHalo] = IDOrZero(halo);
    gTextures[kAttenuation] = IDOrZero(attenuation);

    gTextures[kBlackCube] =
        IDOrZero(CreateBuiltinCubemap(kSlotNames[kBlackCube], 1, kTexFormatRGBA32, FillCubeConstant, black, kSRGB));
    gTextures[kDefault2D] = IDOrZero(CreateBuiltinTexture2D(kSlotNames[kDefault2D], 16, 16, kTexFormatRGBA32,
                                                            FillConstant, middle, kSRGB, false));
    if (caps.has3DTextures)
        gTextures[kDefault3D] = IDOrZero(CreateBuiltinTexture3D(kSlotNames[kDefault3D], 1, 1, 1, kTexFormatRGBA32,
                                                                FillConstant, middle, kSRGB));
    gTextures[kDefaultCube] = IDOrZero(
        CreateBuiltinCubemap(kSlotNames[kDefaultCube], 1, kTexFormatRGBA32, FillCubeConstant, middle, kSRGB));

    Texture2D* dither2D = CreateBuiltinTexture2D(kSlotNames[kDitherMask2D], 4, 64, kTexFormatAlpha8, FillDitherMask2D,
                                                 nullptr, kLinear, false);
    if (dither2D != nullptr)
        dither2D->SetFilterMode(kTexFilterPoint);
    gTextures[kDitherMask2D] = IDOrZero(dither2D);
    if (caps.has3DTextures)
    {
        Texture3D* dither3D = CreateBuiltinTexture3D(kSlotNames[kDitherMask3D], 4, 4, 16, kTexFormatAlpha8,
                                                     FillDitherMask3D, nullptr, kLinear);
        if (dither3D != nullptr)
            dither3D->SetFilterMode(kTexFilterPoint);
        gTextures[kDitherMask3D] = IDOrZero(dither3D);
    }

    LookupSize size{256, 64};
    Texture2D* specular = CreateBuiltinTexture2D(kSlotNames[kNHxRoughness], size.width, size.height, lookupFormat,
                                                 r16 ? FillNHxRoughness16 : FillNHxRoughness8, &size, kLinear, false);
    if (specular != nullptr)
        specular->SetWrapMode(kTexWrapClamp);
    gTextures[kNHxRoughness] = IDOrZero(specular);

    BindBuiltinTextureProperties();
}

void BindBuiltinTextureProperties()
{
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    const bool linearSpace = GetActiveColorSpace() == 1;
    for (int k = 0; k < kBoundPropertyCount && k < kShaderTexEnvCount; ++k)
    {
        const PropertyBinding& row = kPropertyBindings[k];
        GfxTextureBinding& binding = values.GetWritableTexEnvParam(k);
        Texture* texture = Resolve(row.slot);
        if (texture == nullptr)
        {
            binding = GfxTextureBinding();
            continue;
        }
        binding.textureID = texture->GetTextureID();
        binding.mipBias = texture->GetSettings().m_MipBias;
        binding.dimension = uint8_t(texture->GetDimension());
        const int texelIndex = VectorIndex(row.texelSize);
        if (texelIndex >= 0 && texelIndex < kShaderVecCount)
            values.SetVectorParam(texelIndex, Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                                       float(texture->GetGLWidth()), float(texture->GetGLHeight())));
        const int decodeIndex = VectorIndex(row.decode);
        if (decodeIndex >= 0 && decodeIndex < kShaderVecCount)
            values.SetVectorParam(decodeIndex,
                                  GetTextureDecodeValues(texture->GetUsageMode(),
                                                         linearSpace && texture->GetStoredColorSpace() != 0, 1.0f));
    }
    SetDefaultTextureIDForDimension(2, IDOf(kDefault2D));
    SetDefaultTextureIDForDimension(3, IDOf(kDefault3D));
    SetDefaultTextureIDForDimension(4, IDOf(kDefaultCube));
    SetDefaultTextureIDForDimension(5, IDOf(kDefault2D));
}

void CleanupBuiltinTextures()
{
    BuiltinShaderParamValues& values = GetBuiltinShaderValues();
    for (int k = 0; k < kBoundPropertyCount && k < kShaderTexEnvCount; ++k)
        values.GetWritableTexEnvParam(k) = GfxTextureBinding();
    for (int dimension = 2; dimension <= 5; ++dimension)
        SetDefaultTextureIDForDimension(dimension, 0);
    for (InstanceID& id : gTextures)
    {
        if (id != 0)
            DestroySingleObject(Object::IDToPointer(id));
        id = 0;
    }
    gInitialized = false;
}

Texture2D* GetWhiteTexture()
{
    return static_cast<Texture2D*>(Resolve(kWhite));
}

Texture2D* GetBlackTexture()
{
    return static_cast<Texture2D*>(Resolve(kBlack));
}

Texture2D* GetBuiltinAttenuationTexture()
{
    return static_cast<Texture2D*>(Resolve(kAttenuation));
}

Texture2D* GetHaloTexture()
{
    return static_cast<Texture2D*>(Resolve(kHalo));
}

Cubemap* GetBlackCubeTexture()
{
    return static_cast<Cubemap*>(Resolve(kBlackCube));
}

TextureID GetBlackTextureID()
{
    return IDOf(kBlack);
}

TextureID GetBlackCubeTextureID()
{
    return IDOf(kBlackCube);
}

TextureID GetDefaultTextureID(int dimension)
{
    switch (dimension)
    {
    case 2:
    case 5: return IDOf(kDefault2D);
    case 3: return IDOf(kDefault3D);
    case 4: return IDOf(kDefaultCube);
    default: return 0;
    }
}

Texture* FindBuiltinTexture(const char* name)
{
    for (int slot = 0; slot < kBuiltinTextureSlotCount; ++slot)
        if (name != nullptr && std::strcmp(kSlotNames[slot], name) == 0)
            return Resolve(BuiltinTextureSlot(slot));
    return nullptr;
}
