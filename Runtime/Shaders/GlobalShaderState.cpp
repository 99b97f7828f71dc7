#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
GlobalShaderState gState;

void CreateGlobalSheet(void*)
{
    if (gState.properties == nullptr)
        gState.properties = ORVEX_NEW(Veltrace::PropertySheet, kMemShader)();
}

void DestroyGlobalSheet(void*)
{
    if (gState.properties != nullptr)
        gState.properties->Release(kMemShader);
    gState.properties = nullptr;
    gState.keywords.Reset();
}

StaticInitCleanupRegistration gStateRegistration(&CreateGlobalSheet, &DestroyGlobalSheet, -1);
} // namespace

GlobalShaderState& GetGlobalShaderState()
{
    if (gState.properties == nullptr)
        CreateGlobalSheet(nullptr);
    return gState;
}

BuiltinShaderParamValues& GetBuiltinShaderValues()
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device != nullptr)
        return device->GetBuiltinParamValues();
    static BuiltinShaderParamValues* fallback = new BuiltinShaderParamValues();
    return *fallback;
}
