#pragma once
// A two-dimensional texture that scripts create, write pixel by pixel, upload and encode as
// JPEG. It also carries the encoded image the social platform's profiles were given.
#include <cstdint>
#include <vector>
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
struct Color;

// The engine's texture format numbers.
enum class TextureFormat : int32_t
{
    Alpha8 = 1, ARGB4444 = 2, RGB24 = 3, RGBA32 = 4, ARGB32 = 5, RGB565 = 7, R16 = 9, DXT1 = 10, DXT5 = 12,
    RGBA4444 = 13, BGRA32 = 14, RHalf = 15, RGHalf = 16, RGBAHalf = 17, RFloat = 18, RGFloat = 19, RGBAFloat = 20,
    YUY2 = 21, PVRTC_RGB2 = 30, PVRTC_RGBA2 = 31, PVRTC_RGB4 = 32, PVRTC_RGBA4 = 33, ETC_RGB4 = 34, ATC_RGB4 = 35,
    ATC_RGBA8 = 36, EAC_R = 41, EAC_R_SIGNED = 42, EAC_RG = 43, EAC_RG_SIGNED = 44, ETC2_RGB = 45, ETC2_RGBA1 = 46,
    ETC2_RGBA8 = 47, ASTC_RGB_4x4 = 48, ASTC_RGB_5x5 = 49, ASTC_RGB_6x6 = 50, ASTC_RGB_8x8 = 51,
    ASTC_RGB_10x10 = 52, ASTC_RGB_12x12 = 53, ASTC_RGBA_4x4 = 54, ASTC_RGBA_5x5 = 55, ASTC_RGBA_6x6 = 56,
    ASTC_RGBA_8x8 = 57, ASTC_RGBA_10x10 = 58, ASTC_RGBA_12x12 = 59,
};

class Texture2D : public Texture
{
    ORVEX_SCRIPT_CLASS_BODY(Texture2D)
public:
    // An unbound handle: what the engine makes for a texture it hands out.
    Texture2D() = default;
    // Script code's `new Texture2D(...)`, made with NewScriptObject: a readable engine texture
    // bound to this handle. Invalid parameters raise OrvexException "Failed to create texture
    // because of invalid parameters.".
    Texture2D(int32_t width, int32_t height);
    Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap);

    // The four pixel calls raise OrvexException for a texture that is not readable.
    void SetPixel(int32_t x, int32_t y, const Color& color);
    Color GetPixel(int32_t x, int32_t y) const;
    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    void Apply();
    // Quality clamped to 0..100; null on failure.
    ScriptArray<uint8_t> EncodeToJPG(int32_t quality);
    ScriptArray<uint8_t> EncodeToJPG();

    // The encoded image loaded into the texture (empty when none).
    void SetEncodedImage(const std::vector<uint8_t>& png) { m_EncodedImage = png; }
    const std::vector<uint8_t>& GetEncodedImage() const { return m_EncodedImage; }

private:
    static void Internal_Create(Texture2D* mono, int32_t width, int32_t height, TextureFormat format, bool mipmap,
                                bool linear, intptr_t nativeTex);
    static void INTERNAL_CALL_SetPixel(Texture2D* self, int32_t x, int32_t y, const Color& color);

    std::vector<uint8_t> m_EncodedImage;
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::TextureFormat)
