#pragma once
// What the render-time modules compute per drawn particle: colour, size and sheet position.
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Color.h"

struct ParticleRenderArrays
{
    ParticleRenderArrays();

    // colors and sizes get n entries; sheet frames only when asked (or already present).
    void Allocate(size_t n, bool withSheetFrames);
    void AllocateSheetFrames();
    bool HasSheetFrames() const { return hasSheetFrames; }
    void Swap(size_t a, size_t b);

    dynamic_array<ColorRGBA32> colors;
    dynamic_array<float> sizes;
    dynamic_array<float> sheetFrames;
    bool hasSheetFrames = false;
};
