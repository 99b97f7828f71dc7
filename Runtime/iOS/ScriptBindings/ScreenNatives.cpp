#include "Runtime/iOS/ScriptBindings/ScreenNatives.h"
#include <algorithm>
#include "Classes/Orvex/DisplayManager.h"
#include "Classes/Orvex/MotionSensors.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Player/DeferredPlatformEvents.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Scripting/ScriptingRuntimeBridge.h"
#include "Runtime/iOS/DeviceInfo.h"
#include "Runtime/iOS/DisplayList.h"
#include "ScriptAPI/Display.h"

namespace
{
int32_t GetWidth()
{
    return GetScreenManager().GetWidth();
}

int32_t GetHeight()
{
    return GetScreenManager().GetHeight();
}

float GetDPI()
{
    return GetScreenManager().GetDPI();
}

void SetSleepTimeout(int32_t value)
{
    GetScreenManager().SetSleepTimeout(value);
}

ScriptString GetOperatingSystem()
{
    return ScriptString(std::string_view(GetOperatingSystemDescription()));
}

int32_t GetGraphicsShaderLevel()
{
    return GetGraphicsCaps().shaderCaps;
}

// Render textures need framebuffer objects.
bool RenderTexturesEnabled()
{
    return GetGraphicsCaps().hasRenderToTexture;
}

bool GetSupportsRenderTextures()
{
    return RenderTexturesEnabled();
}

// An image effect samples the rendered image: it needs a texture unit besides render textures.
bool GetSupportsImageEffects()
{
    return RenderTexturesEnabled() && GetGraphicsCaps().maxTextureUnits > 0;
}

bool GetSupportsComputeShaders()
{
    return GetGraphicsCaps().hasComputeShaders;
}

int32_t GetSupportedRenderTargetCount()
{
    return RenderTexturesEnabled() ? GetGraphicsCaps().maxRenderTargets : 0;
}

bool SupportsRenderTextureFormat(int32_t format)
{
    if (static_cast<uint32_t>(format) >= GraphicsCaps::kRenderTextureFormatCount)
        RaiseArgumentException("Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    return RenderTexturesEnabled() && GetGraphicsCaps().supportsRenderTextureFormat[format];
}

ScriptString GetDeviceUniqueIdentifierNative()
{
    return ScriptString(GetDeviceUniqueIdentifier());
}

ScriptString GetDeviceModelNative()
{
    return ScriptString(GetDeviceModel());
}

bool GetSupportsGyroscope()
{
    return IsGyroscopeAvailable();
}

// A display handle is a screen of the engine's display list; 0 is the main screen. Any other
// value names no display, so nothing is dereferenced for it.
HostScreen* ScreenOf(intptr_t nativeDisplay)
{
    if (nativeDisplay == 0)
        return GetMainHostScreen();
    const std::vector<HostScreen*>& screens = GetHostScreens();
    HostScreen* const candidate = reinterpret_cast<HostScreen*>(nativeDisplay);
    return std::find(screens.begin(), screens.end(), candidate) != screens.end() ? candidate : nullptr;
}

void GetSurfaceSize(intptr_t nativeDisplay, int32_t* w, int32_t* h)
{
    int width = 0, height = 0;
    if (HostScreen* screen = ScreenOf(nativeDisplay))
        ShellDisplaySystemSize(screen, &width, &height);
    *w = width;
    *h = height;
}

void GetRenderingBuffers(intptr_t nativeDisplay, OrvexEngine::RenderBuffer* color, OrvexEngine::RenderBuffer* depth)
{
    RenderSurfaceBase* colorSurface = nullptr;
    RenderSurfaceBase* depthSurface = nullptr;
    if (HostScreen* screen = ScreenOf(nativeDisplay))
        ShellDisplayRenderingBuffers(screen, &colorSurface, &depthSurface);
    color->m_BufferPtr = reinterpret_cast<intptr_t>(colorSurface);
    depth->m_BufferPtr = reinterpret_cast<intptr_t>(depthSurface);
}

void SetRenderingResolution(intptr_t nativeDisplay, int32_t w, int32_t h)
{
    if (HostScreen* screen = ScreenOf(nativeDisplay))
        ShellSetDisplayRenderingResolution(screen, w, h);
}

// One display mode and position on this platform.
void ActivateDisplay(intptr_t, int32_t, int32_t, int32_t) {}
void SetDisplayParams(intptr_t, int32_t, int32_t, int32_t, int32_t) {}

int32_t RelativeMouseAt(int32_t, int32_t, int32_t* rx, int32_t* ry)
{
    *rx = 0;
    *ry = 0;
    return 0;
}

// The display class's static methods are called by name, as the engine calls every API member.
void InvokeDisplayMethod(const char* methodName, ScriptingArray* argument)
{
    ScriptingInvocation invocation("OrvexEngine.dll", "OrvexEngine", "Display", methodName);
    if (invocation.method == nullptr)
        return;
    if (argument != nullptr)
        invocation.AddArray(argument);
    invocation.Invoke();
}

void SendDisplayListToScripts(HostScreen* const* screens, size_t count)
{
    ScriptArray<intptr_t> handles = ScriptArray<intptr_t>::New(int32_t(count));
    for (size_t i = 0; i < count; ++i)
        handles.Set(int32_t(i), reinterpret_cast<intptr_t>(screens[i]));
    InvokeDisplayMethod("RecreateDisplayList", handles.GetObject());
}

void FireDisplaysUpdatedInScripts()
{
    InvokeDisplayMethod("FireDisplaysUpdated", nullptr);
}
} // namespace

void InstallDisplayListCallbacks()
{
    SetDisplayListReceiver(&SendDisplayListToScripts);
    PlatformEventMethods methods = GetPlatformEventMethods();
    methods.displaysUpdated = &FireDisplaysUpdatedInScripts;
    SetPlatformEventMethods(methods);
}

void RegisterScreenNatives()
{
    RegisterInternalCall("OrvexEngine.Screen::get_width", &GetWidth);
    RegisterInternalCall("OrvexEngine.Screen::get_height", &GetHeight);
    RegisterInternalCall("OrvexEngine.Screen::get_dpi", &GetDPI);
    RegisterInternalCall("OrvexEngine.Screen::set_sleepTimeout", &SetSleepTimeout);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_operatingSystem", &GetOperatingSystem);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_graphicsShaderLevel", &GetGraphicsShaderLevel);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_supportsRenderTextures", &GetSupportsRenderTextures);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_supportsImageEffects", &GetSupportsImageEffects);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_supportsComputeShaders", &GetSupportsComputeShaders);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_supportedRenderTargetCount", &GetSupportedRenderTargetCount);
    RegisterInternalCall("OrvexEngine.SystemInfo::SupportsRenderTextureFormat", &SupportsRenderTextureFormat);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_deviceUniqueIdentifier", &GetDeviceUniqueIdentifierNative);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_deviceModel", &GetDeviceModelNative);
    RegisterInternalCall("OrvexEngine.SystemInfo::get_supportsGyroscope", &GetSupportsGyroscope);
    RegisterInternalCall("OrvexEngine.Display::GetSystemExtImpl", &GetSurfaceSize);
    // Rendering and system sizes are one surface's on this platform; a second native keeps
    // each binding's own entry.
    RegisterInternalCall("OrvexEngine.Display::GetRenderingExtImpl", +[](intptr_t display, int32_t* w, int32_t* h) {
        GetSurfaceSize(display, w, h);
    });
    RegisterInternalCall("OrvexEngine.Display::GetRenderingBuffersImpl", &GetRenderingBuffers);
    RegisterInternalCall("OrvexEngine.Display::SetRenderingResolutionImpl", &SetRenderingResolution);
    RegisterInternalCall("OrvexEngine.Display::ActivateDisplayImpl", &ActivateDisplay);
    RegisterInternalCall("OrvexEngine.Display::SetParamsImpl", &SetDisplayParams);
    RegisterInternalCall("OrvexEngine.Display::RelativeMouseAtImpl", &RelativeMouseAt);
}
