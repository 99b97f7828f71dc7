#pragma once
// What game code reads of the device: operating system, model and identifier, graphics
// capabilities, gyroscope.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"

namespace OrvexEngine
{
class SystemInfo final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(SystemInfo)
public:
    // System name, a blank and system version.
    static ScriptString get_operatingSystem();
    static int32_t get_graphicsShaderLevel();
    static bool get_supportsRenderTextures();
    static bool get_supportsImageEffects();
    static bool get_supportsComputeShaders();
    // 0 without render textures.
    static int32_t get_supportedRenderTargetCount();
    // A render-texture format (0 to 21); others raise ArgumentException.
    static bool SupportsRenderTextureFormat(int32_t format);
    static ScriptString get_deviceUniqueIdentifier();
    static ScriptString get_deviceModel();
    static bool get_supportsGyroscope();
};
} // namespace OrvexEngine
