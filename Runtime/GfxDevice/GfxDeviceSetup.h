#pragma once
// Creation of the engine's one graphics device and the accessors through which it is reached.
#include <cstdint>
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// Creates and registers the device; true when a device exists afterwards. Under -batchmode
// it is the null device.
bool InitializeGfxDevice();
// The back-end device for a renderer value, or null.
GfxDevice* CreateRealGfxDevice(GfxDeviceRenderer renderer, bool forceReference);
// With kGfxCreateUseRealDevice the real device itself, else the threaded client over it.
GfxDevice* CreateClientGfxDevice(GfxDeviceRenderer renderer, uint32_t flags);
// The renderer value of a shell rendering API; 4 (no device) for anything unknown.
GfxDeviceRenderer RendererFromShellRenderingAPI(int api);

bool HasActiveGraphicsDevice();
GfxDevice* ActiveGraphicsDevice();
GfxDevice* ActiveGraphicsDeviceUnchecked();
void SetActiveGraphicsDevice(GfxDevice* device);
// The real device when one is registered, else the active device.
GfxDevice* RealGraphicsDevice();
GfxDevice* RealGraphicsDeviceUnchecked();
// Registers the device the render thread drives and makes the calling thread the device thread.
void SetRealGraphicsDevice(GfxDevice* device);
void DestroyRealGraphicsDevice();
bool IsRealGfxDeviceThread();
