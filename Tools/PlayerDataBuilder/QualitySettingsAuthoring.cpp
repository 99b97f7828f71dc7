#include "Tools/PlayerDataBuilder/QualitySettingsAuthoring.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Graphics/TextureQualitySettings.h"

void AuthorQualitySettings(QualitySettings& settings)
{
    settings.Reset();
    for (QualitySetting& level : settings.GetLevelsForWriting())
    {
        level.antiAliasing = 0;
        // The game's sprites face the camera: forcing anisotropic filtering on every texture
        // changes no pixel of theirs and doubles a software rasterizer's fragment cost.
        if (level.anisotropicTextures == kAnisoForceEnabled)
            level.anisotropicTextures = kAnisoEnabled;
    }
}
