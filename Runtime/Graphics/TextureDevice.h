#pragma once
// The device the textures talk to. Textures also live where no device exists (the data
// builder writes them, readers check them): then no ID is issued and no call is made.
#include "Runtime/GfxDevice/GfxDeviceSetup.h"

inline GfxDevice* GetTextureDevice()
{
    return ActiveGraphicsDeviceUnchecked();
}
