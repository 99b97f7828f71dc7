#pragma once
// Lists of callbacks that modules hang on the graphics device.
// - afterTexturesReloaded, afterTexturesRebuilt: both run, in this order, after every
//   texture was uploaded to the device again (ReloadAllTextures with upload): device
//   textures that only ever lived on the device (a dynamic font's glyphs) are rebuilt by
//   the first, and whatever refers to them is dropped by the second.
// - releaseRenderTextures, reloadShaders, reloadTextures: what ReloadGraphicsResources runs
//   for its flags; the modules that own those resources register them.
#include <cstdint>
#include "Runtime/Core/Modules/GlobalCallbacks.h"

struct GraphicsDeviceHookLists
{
    CallbackArray<GlobalCallback> afterTexturesReloaded;
    CallbackArray<GlobalCallback> afterTexturesRebuilt;
    CallbackArray<GlobalCallback> releaseRenderTextures;
    CallbackArray<GlobalCallback> reloadShaders;
    CallbackArray<GlobalCallback> reloadTextures;
};

// The one record, empty at start-up.
GraphicsDeviceHookLists& GetGraphicsDeviceHookLists();
// Runs the first list, then the second.
void RunGraphicsDeviceHookLists();

enum GraphicsResourceReloadFlags : uint32_t
{
    kReloadRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
    kReloadAllGraphicsResources = 7,
};
// After the device lost (or will lose) its resources: runs the list of each flag set, render
// textures first, then shaders, then textures.
void ReloadGraphicsResources(uint32_t flags);
