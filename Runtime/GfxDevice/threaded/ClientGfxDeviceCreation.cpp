#include "Runtime/GfxDevice/threaded/ClientGfxDeviceCreation.h"
#include <cstdio>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
GfxThreadingMode gThreadingMode = kGfxThreadingDirect;
}

GfxThreadingMode GetGfxThreadingMode()
{
    return gThreadingMode;
}

void SetGfxThreadingMode(GfxThreadingMode mode)
{
    gThreadingMode = mode;
}

GfxDevice* CreateThreadedClientGfxDevice(GfxDeviceRenderer renderer, uint32_t flags)
{
    return CreateThreadedClientGfxDeviceWith(renderer, flags, CreateRealGfxDevice);
}

GfxDevice* CreateThreadedClientGfxDeviceWith(GfxDeviceRenderer renderer, uint32_t flags,
                                             RealGfxDeviceFactory* factory)
{
    const bool forceReference = (flags & kGfxCreateForceReference) != 0;
    if ((flags & kGfxCreateUseRealDevice) != 0)
        return factory(renderer, forceReference);

    // Without a render thread nobody would read the ring: the client then calls the device.
    const bool threaded = (flags & kGfxCreateThreaded) != 0 && (flags & kGfxCreateNoRenderThread) == 0;
    char message[96];
    std::snprintf(message, sizeof(message), "GfxDevice: creating device client; threaded=%i\n", int(threaded));
    LogPrintf("%s", message);
    gThreadingMode = threaded ? kGfxThreadingThreaded : kGfxThreadingClientOnCallingThread;

    const bool noWorker = (flags & kGfxCreateClientOnly) != 0;
    GfxDeviceClient* client = ORVEX_NEW(GfxDeviceClient, kMemGfxDevice)(threaded, noWorker);
    if (noWorker)
        return client;
    GfxThreadableDevice* real = client->GetWorker()->Startup(renderer, threaded, forceReference, factory);
    if (real == nullptr)
    {
        gThreadingMode = kGfxThreadingDirect;
        ORVEX_DELETE(client, kMemGfxDevice);
        return nullptr;
    }
    client->AttachRealDevice(real);
    return client;
}
