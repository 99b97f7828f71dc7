#include "Tools/PlayerDataBuilder/QualitySettingsAuthoring.h"
#include "Runtime/GI/QualitySettings.h"

void AuthorQualitySettings(QualitySettings& settings)
{
    settings.Reset();
    for (QualitySetting& level : settings.GetLevelsForWriting())
        level.antiAliasing = 0;
}
