#include "Runtime/Graphics/GLTextureSettings.h"
#include <algorithm>
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/TextureDevice.h"
#include "Runtime/Graphics/TextureQualitySettings.h"

void GLTextureSettings::Reset()
{
    *this = GLTextureSettings();
}

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp<int32_t>(m_FilterMode, kTexFilterPoint, kTexFilterTrilinear);
    m_WrapMode = std::clamp<int32_t>(m_WrapMode, kTexWrapRepeat, kTexWrapClamp);
}

int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterPoint)
        return 1;
    int minimum, maximum;
    GetGlobalAnisoLimits(minimum, maximum);
    if (m_Aniso < minimum)
        return minimum;
    if (m_Aniso > maximum)
        return maximum;
    return m_Aniso;
}

void GLTextureSettings::Apply(TextureID texture, int dimension, bool hasMipMap, int colorSpace) const
{
    if (GfxDevice* device = GetTextureDevice())
        device->SetTextureParams(texture, TextureDimension(dimension), m_FilterMode, m_WrapMode, GetEffectiveAniso(),
                                 hasMipMap, colorSpace);
}
