#include "ScriptAPI/SystemInfo.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_SYSTEM_INFO_CALL(name) "OrvexEngine.SystemInfo::" name

InternalCallBinding<ScriptString()> gOperatingSystem(ORVEX_SYSTEM_INFO_CALL("get_operatingSystem()"));
InternalCallBinding<int32_t()> gShaderLevel(ORVEX_SYSTEM_INFO_CALL("get_graphicsShaderLevel()"));
InternalCallBinding<bool()> gRenderTextures(ORVEX_SYSTEM_INFO_CALL("get_supportsRenderTextures()"));
InternalCallBinding<bool()> gImageEffects(ORVEX_SYSTEM_INFO_CALL("get_supportsImageEffects()"));
InternalCallBinding<bool()> gComputeShaders(ORVEX_SYSTEM_INFO_CALL("get_supportsComputeShaders()"));
InternalCallBinding<int32_t()> gRenderTargetCount(ORVEX_SYSTEM_INFO_CALL("get_supportedRenderTargetCount()"));
InternalCallBinding<bool(int32_t)> gSupportsFormat(
    ORVEX_SYSTEM_INFO_CALL("SupportsRenderTextureFormat(OrvexEngine.RenderTextureFormat)"));
InternalCallBinding<ScriptString()> gDeviceUniqueIdentifier(ORVEX_SYSTEM_INFO_CALL("get_deviceUniqueIdentifier()"));
InternalCallBinding<ScriptString()> gDeviceModel(ORVEX_SYSTEM_INFO_CALL("get_deviceModel()"));
InternalCallBinding<bool()> gGyroscope(ORVEX_SYSTEM_INFO_CALL("get_supportsGyroscope()"));
} // namespace

ScriptString SystemInfo::get_operatingSystem()
{
    return gOperatingSystem();
}

int32_t SystemInfo::get_graphicsShaderLevel()
{
    return gShaderLevel();
}

bool SystemInfo::get_supportsRenderTextures()
{
    return gRenderTextures();
}

bool SystemInfo::get_supportsImageEffects()
{
    return gImageEffects();
}

bool SystemInfo::get_supportsComputeShaders()
{
    return gComputeShaders();
}

int32_t SystemInfo::get_supportedRenderTargetCount()
{
    return gRenderTargetCount();
}

bool SystemInfo::SupportsRenderTextureFormat(int32_t format)
{
    return gSupportsFormat(format);
}

ScriptString SystemInfo::get_deviceUniqueIdentifier()
{
    return gDeviceUniqueIdentifier();
}

ScriptString SystemInfo::get_deviceModel()
{
    return gDeviceModel();
}

bool SystemInfo::get_supportsGyroscope()
{
    return gGyroscope();
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::SystemInfo, "OrvexEngine.dll", "OrvexEngine", "SystemInfo", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
