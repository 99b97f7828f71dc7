#pragma once
// Recorded command bytes and where in them each property value landed, by kind.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

struct DisplayListPatch
{
    // A property name, or for textures the texture environment's unit.
    int32_t nameID;
    // The storage to read the value from again; null: look the name up at each call.
    const void* source;
    uint32_t offset;
};

enum DisplayListPatchKind
{
    kPatchFloats = 0,
    kPatchVectors = 1,
    kPatchMatrices = 2,
    kPatchIntegers = 3,
    kPatchTextures = 4,
    kPatchKindCount = 5,
};

// Bytes each kind patches into the recording.
extern const uint32_t kDisplayListPatchSizes[kPatchKindCount];

struct DisplayListData
{
    DisplayListData();

    dynamic_array<uint8_t> bytes;
    dynamic_array<DisplayListPatch> patches[kPatchKindCount];

    void Clear();
    bool HasPatches() const;
};
