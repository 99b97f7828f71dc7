#include "Runtime/Player/ShaderTimeParams.h"
#include "Runtime/Shaders/BuiltinTimeShaderParams.h"

void UpdateBuiltinTimeShaderParamsFromTimeManager()
{
    UpdateBuiltinTimeShaderParams(-1.0f);
}
