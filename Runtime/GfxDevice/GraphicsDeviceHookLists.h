#pragma once
// Two lists of callbacks that modules hang on the graphics device. Both run, in this order,
// after every texture was uploaded to the device again (ReloadAllTextures with upload):
// device textures that only ever lived on the device (a dynamic font's glyphs) are rebuilt
// by the first, and whatever refers to them is dropped by the second.
#include "Runtime/Core/Modules/GlobalCallbacks.h"

struct GraphicsDeviceHookLists
{
    CallbackArray<GlobalCallback> afterTexturesReloaded;
    CallbackArray<GlobalCallback> afterTexturesRebuilt;
};

// The one record, empty at start-up.
GraphicsDeviceHookLists& GetGraphicsDeviceHookLists();
// Runs the first list, then the second.
void RunGraphicsDeviceHookLists();
