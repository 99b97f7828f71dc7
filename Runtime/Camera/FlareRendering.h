#pragma once
// Lens flares: a row of textured quads along the line from a light's place on the screen
// through the screen centre, faded in and out as the light is seen or hidden. Cameras with an
// enabled flare layer draw them after their scene.
#include <cstdint>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

class Camera;
struct FlareEntry;

struct FlareElement
{
    int32_t imageIndex = 0;
    // 0 at the light, 1 at the screen centre, 2 mirrored across it.
    float position = 0.0f;
    // In hundredths of the camera depth.
    float size = 0.0f;
    ColorRGBAf color = ColorRGBAf(1, 1, 1, 1);
    bool useLightColor = false;
    bool rotate = false;
    bool zoom = false;
    bool fade = false;
};

// The fields of a flare asset that drawing reads.
struct FlareAsset
{
    std::vector<FlareElement> elements;
    InstanceID texture = 0;
    int32_t textureLayout = 0;
    bool useFog = false;
    // Half the texture's texel size; x = -1 until the first draw computes it.
    Vector2f halfTexel = Vector2f(-1.0f, 0.0f);
};

// No flare asset class is registered in this player, so flare references resolve only through
// a resolver someone installs (null: none resolve).
using FlareAssetResolver = FlareAsset* (*)(InstanceID flare);
void SetFlareAssetResolver(FlareAssetResolver resolver);
FlareAsset* ResolveFlareAsset(InstanceID flare);

struct FlareImageRect
{
    float uMin, vMin, uMax, vMax;
};
FlareImageRect GetFlareImageRect(int32_t textureLayout, int32_t imageIndex, const Vector2f& halfTexel);

// The intensity as a display brightness (the sRGB curve, 0 for none).
float FlareBrightness(float intensity);

struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(FlareVertex) == 24, "flare vertices are 24 bytes");

// Writes four vertices per element of the flare at the camera-space position with the given
// intensity (fog already applied) and light colour.
void BuildFlareQuads(const FlareAsset& flare, const Vector3f& cameraPosition, float intensity,
                     const ColorRGBAf& lightColor, bool linearColorSpace, FlareVertex* output);

// 1 when the flare can be seen from the camera (on screen and not occluded), else 0.
float ComputeFlareTarget(const Camera& camera, const FlareEntry& entry);
// Moves the camera's visibility of every flare towards its target.
void UpdateFlareVisibility(const Camera& camera);
// Draws every visible flare for the camera (it must hold a flare layer).
void RenderFlares(const Camera& camera);
// Destroys the hidden flare material (made again on the next draw).
void CleanupFlareMaterial();
// Installs or removes the light's flare hooks over the flare manager.
void SetFlareHooks(bool installed);
