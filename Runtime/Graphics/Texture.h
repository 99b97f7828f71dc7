#pragma once
// The abstract base of every texture kind: sampler settings, the device texture ID,
// colour-space and usage flags, UV scale and texel size, and the shader texture
// environments that hold the texture.
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/GLTextureSettings.h"

class ImageReference;
class TextureEnvironmentUser;

class Texture : public NamedObject
{
    REGISTER_DERIVED_CLASS(Texture, NamedObject)
public:
    explicit Texture(MemoryLabel label);
    ~Texture() override;

    void CleanupBeforeDelete() override;
    void CheckConsistency() override;
    void Reset() override;
    bool TypeFlag() const override { return true; }

    // 2 = 2D, 3 = 3D, 4 = cube.
    virtual int GetDimension() const = 0;
    virtual bool ExtractImage(ImageReference& destination, int imageIndex = 0) = 0;
    virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual bool IsNonPowerOfTwoAllowed() const { return false; }
    virtual int GetGLWidth() const { return GetDataWidth(); }
    virtual int GetGLHeight() const { return GetDataHeight(); }
    virtual bool HasMipMap() const { return m_MipMap; }
    virtual int GetMipMapCount() const = 0;
    virtual void ApplySettings();
    virtual void UnloadFromGfxDevice(bool forceUnloadAll) = 0;
    virtual void UploadToGfxDevice() = 0;

    TextureID GetTextureID() const { return m_TexID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }

    void SetFilterMode(int mode);
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    void SetUsageMode(int mode);
    int GetUsageMode() const { return m_UsageMode; }
    void SetStoredColorSpace(int colorSpace);
    // Before the first upload: stores the flag only.
    void SetStoredColorSpaceNoApply(int colorSpace) { m_ColorSpace = colorSpace; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    // The stored colour space when the engine renders in linear space, else 0.
    int GetActiveTextureColorSpace() const;

    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }
    void SetUVScale(float x, float y);
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }

    void AddTexEnvUser(TextureEnvironmentUser* user);
    // Moves the last user into the removed one's place: the order is not kept.
    void RemoveTexEnvUser(TextureEnvironmentUser* user, int index);
    void DetachAllTexEnvUsers();
    int GetTexEnvUserCount() const { return int(m_TexEnvUsers.size()); }
    TextureEnvironmentUser* GetTexEnvUser(int index) const { return m_TexEnvUsers[size_t(index)]; }
    void NotifyTexEnvUsersOfMipBias();
    void NotifyTexEnvUsersOfUVScale();

    // The object table's part only; texture kinds store their own fields.
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    static void InitializeClass();
    static void CleanupClass();

protected:
    void SetTexelSize(float x, float y)
    {
        m_TexelSizeX = x;
        m_TexelSizeY = y;
    }

    GLTextureSettings m_TextureSettings;
    TextureID m_TexID = 0;
    int32_t m_UsageMode = 0; // stored as "m_LightmapFormat"
    int32_t m_ColorSpace = 0; // 1: the pixels are in gamma space
    float m_UVScaleX = 1.0f, m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f, m_TexelSizeY = 1.0f;
    dynamic_array<TextureEnvironmentUser*> m_TexEnvUsers;
    bool m_MipMap = false;
};
