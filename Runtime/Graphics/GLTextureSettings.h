#pragma once
// The sampler record every texture kind stores: filter, anisotropy, mip bias and wrap.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

enum TextureFilterMode : int32_t
{
    kTexFilterPoint = 0,
    kTexFilterBilinear = 1,
    kTexFilterTrilinear = 2,
};

enum TextureWrapMode : int32_t
{
    kTexWrapRepeat = 0,
    kTexWrapClamp = 1,
};

struct GLTextureSettings
{
    int32_t m_FilterMode = kTexFilterBilinear;
    int32_t m_Aniso = 1; // 0 disables anisotropic filtering
    float m_MipBias = 0.0f;
    int32_t m_WrapMode = kTexWrapRepeat;

    void Reset();
    // Out-of-range filter and wrap values are clamped into their enumerations.
    void CheckConsistency();
    // Sends the settings to the active device, the anisotropy clamped to the global limits.
    void Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const;
    // The anisotropy the device receives.
    int GetEffectiveAniso() const;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};
