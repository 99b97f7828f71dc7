#pragma once
// The flags of a fixed-function key: both devices condense their state into keys with these bits.
#include <cstdint>

enum FixedFunctionKeyFlags : uint8_t
{
    kFFLighting = 1 << 0,
    kFFSpecular = 1 << 1,
    kFFAllLightsDirectional = 1 << 2,
    kFFColorFromUniform = 1 << 3,
    kFFColorMaterialAmbientDiffuse = 1 << 4,
    kFFColorMaterialEmission = 1 << 5,
    // Only the Metal key records whether the draw has normals.
    kFFHasNormal = 1 << 7,
};
