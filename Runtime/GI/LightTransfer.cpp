// The stored form of the light: 15 fields after the behaviour's, version 6.
#include "Runtime/GI/Light.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/BitFieldTransfer.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Shaders/MaterialColorSpace.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(Light, &Light::InitializeClass, nullptr, &Light::CleanupClass)

namespace
{
constexpr uint32_t kVectorNodeFlag = 0x200000;
} // namespace

template <class TransferFunction> void ShadowSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Resolution, "m_Resolution");
    transfer.Transfer(m_Strength, "m_Strength");
    transfer.Transfer(m_Bias, "m_Bias");
    transfer.Transfer(m_NormalBias, "m_NormalBias");
}

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(m_Color, "m_Color", kVectorNodeFlag);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range");
    transfer.Transfer(m_SpotAngle, "m_SpotAngle");
    // Old data had no cookie size: a tile as wide as twice the cone angle.
    if (transfer.IsOldVersionAtMost(2))
        m_CookieSize = 2.0f * m_SpotAngle;
    else
        transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo");
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped");
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    BitField cullingMask(m_CullingMask);
    transfer.Transfer(cullingMask, "m_CullingMask");
    m_CullingMask = cullingMask.m_Bits;
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");
    // Intensity was stored at half scale, and in gamma space where rendering is linear.
    if (transfer.IsOldVersionAtMost(5))
    {
        m_Intensity *= 2.0f;
        if (IsLinearColorSpaceActive())
            m_Intensity = LinearToGammaSpace(m_Intensity);
    }
}

