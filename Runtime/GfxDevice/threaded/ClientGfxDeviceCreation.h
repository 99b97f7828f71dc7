#pragma once
// Creation of the threaded client in front of the real device: the part of device creation
// that runs when the creation flags ask for a client.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

class GfxDevice;

// How the device runs: 0 direct, 1 threaded client, 2 client on the calling thread.
enum GfxThreadingMode : int32_t
{
    kGfxThreadingDirect = 0,
    kGfxThreadingThreaded = 1,
    kGfxThreadingClientOnCallingThread = 2,
};
GfxThreadingMode GetGfxThreadingMode();
void SetGfxThreadingMode(GfxThreadingMode mode);

// The flags of GfxCreateClientFlags, plus bit 4: no render thread even when threaded.
constexpr uint32_t kGfxCreateNoRenderThread = 1u << 4;

// Null when the real device cannot be made (the threading mode is then direct).
GfxDevice* CreateThreadedClientGfxDevice(GfxDeviceRenderer renderer, uint32_t flags);
// The same over a real device made by the given factory.
GfxDevice* CreateThreadedClientGfxDeviceWith(GfxDeviceRenderer renderer, uint32_t flags,
                                             RealGfxDeviceFactory* factory);
