#pragma once
// The settings device creation reads: the rendering API the shell chose and whether the
// threaded device stands in front of the real one. The threaded device registers its
// creation function here, so creation can choose it without linking it.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;
class MetalShell;

enum GfxCreateClientFlags : uint32_t
{
    kGfxCreateThreaded = 1 << 0,
    kGfxCreateForceReference = 1 << 1,
    kGfxCreateUseRealDevice = 1 << 2,
    kGfxCreateClientOnly = 1 << 3,
};

// The shell's rendering API values.
enum ShellRenderingAPI : int32_t
{
    kShellRenderingAPINone = 0,
    kShellRenderingAPIGLES2 = 2,
    kShellRenderingAPIGLES3 = 3,
    kShellRenderingAPIMetal = 4,
};

struct GfxDeviceSelection
{
    int32_t renderingAPI = kShellRenderingAPIGLES3;
    // Creates the threaded client over the real device instead of the real device alone.
    bool useThreadedDevice = false;
    // What the Metal device is made on; without it there is no Metal device.
    MetalShell* metalShell = nullptr;
};

GfxDeviceSelection& GetGfxDeviceSelection();

typedef GfxDevice* ClientGfxDeviceFactory(GfxDeviceRenderer renderer, uint32_t flags);
// Null removes it.
void SetClientGfxDeviceFactory(ClientGfxDeviceFactory* factory);
ClientGfxDeviceFactory* GetClientGfxDeviceFactory();
