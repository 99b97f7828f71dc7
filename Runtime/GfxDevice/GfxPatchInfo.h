#pragma once
// Where each value of a recordable setter came from, one entry per float or vector argument
// in argument order, so that a recorded display list can read the value again at each call.
#include <cstdint>
#include "Runtime/GfxDevice/ShaderPropertyLookup.h"

struct GfxPatchInfo
{
    int32_t nameID = -1;
    ShaderPropertyLookup::Source source = ShaderPropertyLookup::kSourceNoName;
    // The value as it was read; null when the property was not found (the default applies).
    // Only a global or built-in source is read again at each call.
    const void* value = nullptr;
};
