#include "Tools/PlayerDataBuilder/QualitySettingsAuthoring.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/TextureQualitySettings.h"

void AuthorQualitySettings(QualitySettings& settings)
{
    settings.Reset();
    for (QualitySetting& level : settings.GetLevelsForWriting())
    {
        level.antiAliasing = 0;
        // The game's sprites face the camera and have no mip levels: forced anisotropic
        // filtering barely changes their look, and a software rasterizer then filters every
        // pixel over the sprite's whole footprint (most of a small view's frame).
        if (level.anisotropicTextures == kAnisoForceEnabled)
            level.anisotropicTextures = kAnisoEnabled;
    }
}
