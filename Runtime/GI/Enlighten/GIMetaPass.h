#pragma once
// Renders a GI system's surface albedo or emission in its lightmap UV layout: each object drawn
// with its materials' meta pass into an off-screen target, read back, dilated across empty texels
// (within one chart) and downsampled.
#include <cstdint>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class Material;
struct GIChartMap;

struct GIMetaObject
{
    InstanceID object; // a MeshRenderer (terrains have no module in this player)
    float uvScaleOffset[4];
    float terrainScale[2];
    float terrainOffset[2];
};

enum
{
    kGIMetaAlbedoInEmission = 1,
    kGIMetaRealtimeEmissive = 2,
    kGIMetaBakedEmissive = 4,
    kGIMetaFirstUVSet = 8,
};

// An RGBA32 image of width × height texels.
struct GIMetaImage
{
    int32_t width = 0;
    int32_t height = 0;
    dynamic_array<uint8_t> texels{kMemTempAlloc};
};

// Needs a graphics device other than the null one (logged and false otherwise).
bool RenderAlbedo(int width, int height, const GIMetaObject* objects, int objectCount, uint8_t* destination,
                  int downsampleSteps, int dilateSteps, int flags, bool postProcess, const GIChartMap* chartMap);
bool RenderEmission(int width, int height, const GIMetaObject* objects, int objectCount, uint8_t* destination,
                    int downsampleSteps, int dilateSteps, int flags, bool postProcess, const GIChartMap* chartMap);
// mode 0 albedo, 1 emission; the image gets RGBA bytes.
bool RenderMetaPass(int mode, int width, int height, const GIMetaObject* objects, int objectCount, int flags,
                    GIMetaImage& image);
void DilateAndDownsample(const GIMetaImage& image, int downsampleSteps, int dilateSteps, uint8_t* destination,
                         const GIChartMap* chartMap);
// The last pass of the material's shader whose light mode is the meta pass; -1 when none.
int FindMetaPass(Material& material);
