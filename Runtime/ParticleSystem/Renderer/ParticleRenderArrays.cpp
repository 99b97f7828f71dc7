#include "Runtime/ParticleSystem/Renderer/ParticleRenderArrays.h"
#include <utility>

ParticleRenderArrays::ParticleRenderArrays()
    : colors(kMemTempAlloc), sizes(kMemTempAlloc), sheetFrames(kMemTempAlloc)
{
}

void ParticleRenderArrays::Allocate(size_t n, bool withSheetFrames)
{
    colors.resize_uninitialized(n);
    sizes.resize_uninitialized(n);
    if (withSheetFrames)
        hasSheetFrames = true;
    if (hasSheetFrames)
        sheetFrames.resize(n, 0.0f);
}

void ParticleRenderArrays::AllocateSheetFrames()
{
    if (hasSheetFrames)
        return;
    hasSheetFrames = true;
    // Particles already filled (from systems without a sheet) show the first tile.
    sheetFrames.resize(sizes.size(), 0.0f);
}

void ParticleRenderArrays::Swap(size_t a, size_t b)
{
    std::swap(colors[a], colors[b]);
    std::swap(sizes[a], sizes[b]);
    if (hasSheetFrames)
        std::swap(sheetFrames[a], sheetFrames[b]);
}
