#pragma once
// A texture that cameras, image effects, blits and scripts draw into. It keeps its creation
// parameters and makes its colour, resolve and depth surfaces on the active device when first
// needed; once they exist the parameters are frozen until the texture is released.
#include <cstdint>
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"

struct RenderSurfaceBase;
class RenderTexture;

// A link of the global list of every render texture.
struct RenderTextureListNode
{
    RenderTextureListNode* prev = nullptr;
    RenderTextureListNode* next = nullptr;
    RenderTexture* texture = nullptr;
};

enum RenderTextureActiveFlags : uint32_t
{
    kRTActiveKeepViewport = 1u << 0,
    kRTActiveSetupFlag08 = 1u << 1,
    kRTActiveDontLoadColor = 1u << 2,
    kRTActiveDontLoadDepth = 1u << 3,
};

class RenderTexture : public Texture
{
    REGISTER_DERIVED_CLASS(RenderTexture, Texture)
public:
    explicit RenderTexture(MemoryLabel label);
    ~RenderTexture() override;

    void CleanupBeforeDelete() override;
    void AfterLoad(AfterLoadMode mode) override;
    void Reset() override;
    size_t GetMemoryUsage() const override { return m_RuntimeMemorySize; }

    int GetDimension() const override { return m_Dimension; }
    // A render texture's pixels live on the device only.
    bool ExtractImage(ImageReference& destination, int imageIndex = 0) override;
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return m_MipMap; }
    int GetMipMapCount() const override;
    void ApplySettings() override;
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    static bool IsEnabled();
    bool Create();
    void Release();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    void DestroySurfaces();
    void DiscardContents(bool color = true, bool depth = true);
    // Null discards the back buffer.
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);

    // Creates the texture on demand; null makes the back buffer the target.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    static bool SetActiveSurfaces(int count, RenderSurfaceBase** colorSurfaces, RenderSurfaceBase* depthSurface,
                                  RenderTexture* texture, int mipLevel = 0, int face = -1, uint32_t flags = 0);
    static RenderTexture* GetActive();
    // Forgets the active texture without switching targets (the device lost its resources).
    static void ClearActive();
    // Back buffer as target, then every render texture released.
    static void ReleaseAll();
    // Hangs ReleaseAll on the device's render-texture release list, for a lost device.
    static void InitializeClass();
    static void CleanupClass();

    void GrabPixels(int x, int y, int width, int height);
    void CorrectVerticalTexelSize(bool flipped);
    void SetGlobalShaderProperty(const char* propertyName);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetWidth(int width);
    void SetHeight(int height);
    int GetVolumeDepth() const { return m_VolumeDepth; }
    void SetVolumeDepth(int depth);
    void SetDimension(int dimension);
    int GetAntiAliasing() const { return m_AntiAliasing; }
    void SetAntiAliasing(int samples);
    bool GetMipMap() const { return m_MipMap; }
    void SetMipMap(bool mipMap);
    bool GetGenerateMips() const { return m_GenerateMips; }
    void SetGenerateMips(bool generate);
    bool GetSRGBReadWrite() const { return m_SRGB; }
    void SetSRGBReadWrite(bool srgb);
    int GetDepthFormat() const { return m_DepthFormat; }
    void SetDepthFormat(int depthFormat);
    RenderTextureFormat GetColorFormat() const { return m_ColorFormat; }
    void SetColorFormat(RenderTextureFormat format);
    // The three pass-through creation switches (colour 0x10, colour 0x400, depth 0x20).
    bool GetColorSwitch10() const { return m_ColorSwitch10; }
    void SetColorSwitch10(bool on) { m_ColorSwitch10 = on; }
    bool GetColorSwitch400() const { return m_ColorSwitch400; }
    void SetColorSwitch400(bool on) { m_ColorSwitch400 = on; }
    bool GetDepthSwitch20() const { return m_DepthSwitch20; }
    void SetDepthSwitch20(bool on) { m_DepthSwitch20 = on; }
    bool GetFlipOnNonGL() const { return m_FlipOnNonGL; }
    void SetFlipOnNonGL(bool flip) { m_FlipOnNonGL = flip; }
    // Made by a script's constructor rather than loaded or pooled.
    bool GetCreatedFromScript() const { return m_CreatedFromScript; }
    void SetCreatedFromScript(bool fromScript) { m_CreatedFromScript = fromScript; }

    TextureID GetSecondaryTextureID() const { return m_SecondaryTexID; }
    bool IsDepthTextureUsed() const { return m_DepthTextureUsed; }
    RenderSurfaceBase* GetColorSurface() const { return m_ColorHandle; }
    RenderSurfaceBase* GetResolveSurface() const { return m_ResolvedColorHandle; }
    RenderSurfaceBase* GetDepthSurface() const { return m_DepthHandle; }
    // The multisample count the surfaces were made with (1 before creation).
    int GetCreatedSamples() const { return m_CreatedSamples; }

    // The bytes the surfaces of the current parameters take.
    size_t ComputeRuntimeMemorySize() const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void UpdateTexelSize();
    bool RefuseWhenCreated(const char* message);
    void LinkIntoGlobalList();
    void UnlinkFromGlobalList();
    // The format the device makes for the stored one (Default and DefaultHDR resolved).
    RenderTextureFormat GetResolvedColorFormat() const;
    bool IsNativeDepth() const;
    size_t ComputeMemorySize(RenderTextureFormat format, bool mipMapped, int samples) const;

    int32_t m_Width = 256;
    int32_t m_Height = 256;
    int32_t m_AntiAliasing = 1;
    int32_t m_VolumeDepth = 1;
    RenderTextureFormat m_ColorFormat = kRTFormatARGB32;
    int32_t m_DepthFormat = kDepthFormat24;
    int32_t m_Dimension = 2;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_ColorSwitch10 = false;
    bool m_ColorSwitch400 = false;
    bool m_DepthSwitch20 = false;
    bool m_FlipOnNonGL = true;
    bool m_CreatedFromScript = false;
    TextureID m_SecondaryTexID = 0;
    RenderSurfaceBase* m_ColorHandle = nullptr;
    RenderSurfaceBase* m_ResolvedColorHandle = nullptr;
    RenderSurfaceBase* m_DepthHandle = nullptr;
    size_t m_RuntimeMemorySize = 0;
    int32_t m_CreatedSamples = 1;
    RenderTextureListNode m_ListNode;
    bool m_DepthTextureUsed = false;
};
