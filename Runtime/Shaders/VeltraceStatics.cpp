#include "Runtime/Shaders/VeltraceStatics.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/Veltrace/ShaderTagRegistry.h"

void InitVeltraceStatics()
{
    CreateShaderKeywordRegistry();
    CreateShaderTagRegistry();
}

void CleanupVeltraceStatics()
{
    DestroyShaderTagRegistry();
    DestroyShaderKeywordRegistry();
}
