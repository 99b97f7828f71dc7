#include "Runtime/Player/ShaderTimeParams.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Shaders/BuiltinTimeShaderParams.h"

void UpdateBuiltinTimeShaderParamsFromTimeManager()
{
    const TimeManager* time = GetTimeManagerPtr();
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    UpdateBuiltinTimeShaderParams(time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f,
                                  time != nullptr ? time->GetDeltaTime() : 0.0f,
                                  time != nullptr ? time->GetSmoothDeltaTime() : 0.0f,
                                  settings != nullptr ? settings->GetActiveColorSpace() : 0);
}
