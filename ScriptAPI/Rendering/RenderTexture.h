#pragma once
// A texture that cameras and blits render into: made by a script (its surfaces created on
// first use or by Create) or borrowed from the engine's pool of temporary render textures.
#include <cstdint>
#include "ScriptAPI/Rendering/Texture.h"

namespace OrvexEngine
{
enum class RenderTextureFormat : int32_t
{
    ARGB32 = 0, Depth = 1, ARGBHalf = 2, Shadowmap = 3, RGB565 = 4, ARGB4444 = 5, ARGB1555 = 6, Default = 7,
    ARGB2101010 = 8, DefaultHDR = 9, ARGBFloat = 11, RGFloat = 12, RGHalf = 13, RFloat = 14, RHalf = 15, R8 = 16,
    ARGBInt = 17, RGInt = 18, RInt = 19,
};

enum class RenderTextureReadWrite : int32_t
{
    Default = 0,
    Linear = 1,
    sRGB = 2,
};

class RenderTexture : public Texture
{
    ORVEX_SCRIPT_CLASS_BODY(RenderTexture)
public:
    // An unbound handle: what the engine makes for a texture it hands out.
    RenderTexture() = default;
    // Script code's `new RenderTexture(width, height, depth)`: Default format, sRGB
    // read/write exactly in linear colour space; nothing is created on the device yet.
    RenderTexture(int32_t width, int32_t height, int32_t depth);

    // A width or height below 1 takes the size from the camera being rendered (-n: divided
    // by n); null without one, or for an antialiasing other than 1, 2, 4 or 8.
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                           int32_t antiAliasing);
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer,
                                           RenderTextureFormat format);
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBuffer);
    // Null is accepted.
    static void ReleaseTemporary(const Ref<RenderTexture>& temp);

    int32_t get_width() const override;
    // Resizing a created texture is refused by the engine (logged).
    void set_width(int32_t value) override;
    int32_t get_height() const override;
    void set_height(int32_t value) override;
    // 0 or less: no depth buffer; up to 16: 16 bits; above: 24 bits with stencil.
    void set_depth(int32_t value);
    // Accepted and ignored.
    void set_isPowerOfTwo(bool value);
    RenderTextureFormat get_format() const;
    void set_format(RenderTextureFormat value);

    bool Create();
    void Release();
    bool IsCreated() const;
    // Null selects the screen.
    static void set_active(const Ref<RenderTexture>& value);

private:
    static void Internal_CreateRenderTexture(RenderTexture* rt);
    static int32_t Internal_GetWidth(const RenderTexture* mono);
    static int32_t Internal_GetHeight(const RenderTexture* mono);
    static void Internal_SetWidth(RenderTexture* mono, int32_t width);
    static void Internal_SetHeight(RenderTexture* mono, int32_t height);
    static void Internal_SetSRGBReadWrite(RenderTexture* mono, bool sRGB);
    static bool INTERNAL_CALL_Create(RenderTexture* self);
    static void INTERNAL_CALL_Release(RenderTexture* self);
    static bool INTERNAL_CALL_IsCreated(const RenderTexture* self);
};
} // namespace OrvexEngine

ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::RenderTextureFormat)
ORVEX_DECLARE_SCRIPT_ENUM(OrvexEngine::RenderTextureReadWrite)
