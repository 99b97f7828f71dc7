#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include <pthread.h>
#include <cstdio>
#include "Platform/Posix/ProcessorCount.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

namespace
{
GfxDevice* gActiveDevice = nullptr;
GfxDevice* gRealDevice = nullptr;
ThreadID gDeviceThread{};
bool gHasDeviceThread = false;

// A batch run stands in for a rendered one: its null device keeps nothing and draws nothing,
// so it limits the sizes content is built at no more than the devices the player renders with.
void FillBatchRunCaps(GraphicsCaps& caps)
{
    caps.maxTextureSize = 16384;
    caps.maxRenderTextureSize = 16384;
    caps.maxCubeMapSize = 16384;
    caps.npotSupport = 2;
}
} // namespace

GfxDeviceRenderer RendererFromShellRenderingAPI(int api)
{
    switch (api)
    {
    case kShellRenderingAPIGLES2: return kGfxRendererOpenGLES20;
    case kShellRenderingAPIGLES3: return kGfxRendererOpenGLES3x;
    case kShellRenderingAPIMetal: return kGfxRendererMetal;
    }
    return kGfxRendererNull;
}

GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer, bool)
{
    switch (renderer)
    {
    case kGfxRendererNull: return ORVEX_NEW(GfxDeviceNull, kMemGfxDevice)();
    // ES 2 asks for exactly that level; ES 3.x takes the highest level the shell's context offers.
    case kGfxRendererOpenGLES20: return CreateGfxDeviceGLES(1);
    case kGfxRendererOpenGLES3x:
    case kGfxRendererOpenGLCore: return CreateGfxDeviceGLES(5);
    case kGfxRendererMetal:
        if (MetalShell* shell = GetGfxDeviceSelection().metalShell)
            return CreateGfxDeviceMetal(*shell);
        ErrorString("No Metal shell to create the Metal device on");
        return nullptr;
    }
    return nullptr;
}

GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, uint32_t flags)
{
    if ((flags & kGfxCreateUseRealDevice) != 0)
        return CreateRealGfxDevice(renderer, (flags & kGfxCreateForceReference) != 0);
    ClientGfxDeviceFactory* factory = GetClientGfxDeviceFactory();
    if (factory == nullptr)
    {
        ErrorString("The threaded graphics device is not available; using the device directly");
        return CreateRealGfxDevice(renderer, (flags & kGfxCreateForceReference) != 0);
    }
    return factory(renderer, flags);
}

bool InitializeGfxDevice()
{
    GetGlobalCallbacks().beforeGfxDeviceCreation.Invoke();
    const GfxDeviceSelection& selection = GetGfxDeviceSelection();
    const bool threaded = GetProcessorCount() > 1 && IsInteractiveSession();
    GfxDeviceRenderer renderer = RendererFromShellRenderingAPI(selection.renderingAPI);
    if (IsBatchmode())
        renderer = kGfxRendererNull;
    else if (renderer == kGfxRendererNull)
    {
        // The null device serves -batchmode only; an API the shell cannot name has no device.
        char message[96];
        std::snprintf(message, sizeof(message), "Unknown rendering API %d", int(selection.renderingAPI));
        ErrorString(message);
        SetActiveGraphicsDevice(nullptr);
        return false;
    }

    uint32_t flags = threaded ? uint32_t(kGfxCreateThreaded) : 0u;
    // The setting, or "-threaded-graphics" on the command line, puts the threaded device in front.
    if (selection.useThreadedDevice || HasCommandLineArgument("threaded-graphics"))
        flags = kGfxCreateThreaded;
    else
        flags |= kGfxCreateUseRealDevice;
    GfxDevice* device = CreateClientGfxDevice(renderer, flags);
    if (device != nullptr && IsBatchmode())
        FillBatchRunCaps(GetGraphicsCaps());
    SetActiveGraphicsDevice(device);
    // Every device resolves native texture records through the one map.
    TextureIdMap::Initialize();
    return device != nullptr;
}

bool HasActiveGraphicsDevice()
{
    return gActiveDevice != nullptr;
}

GfxDevice* ActiveGraphicsDevice()
{
    return gActiveDevice;
}

GfxDevice* ActiveGraphicsDeviceUnchecked()
{
    return gActiveDevice;
}

void SetActiveGraphicsDevice(GfxDevice* device)
{
    gActiveDevice = device;
}

GfxDevice* RealGraphicsDevice()
{
    return gRealDevice != nullptr ? gRealDevice : gActiveDevice;
}

GfxDevice* RealGraphicsDeviceUnchecked()
{
    return RealGraphicsDevice();
}

void SetRealGraphicsDevice(GfxDevice* device)
{
    gRealDevice = device;
    gDeviceThread = Thread::GetCurrentThreadID();
    gHasDeviceThread = true;
}

void DestroyRealGraphicsDevice()
{
    if (gRealDevice == nullptr)
        return;
    ORVEX_DELETE(gRealDevice, kMemGfxDevice);
    gRealDevice = nullptr;
    gHasDeviceThread = false;
}

bool IsRealGfxDeviceThread()
{
    if (!gHasDeviceThread)
        return Thread::CurrentThreadIsMainThread();
    return pthread_equal(gDeviceThread, Thread::GetCurrentThreadID()) != 0;
}
