#pragma once
// The material lookup of a system's albedo workspace: which surface (instance, mesh, material)
// covers each texel of the system's albedo and emission images, so that one surface's colour
// can be written into them without rendering the system again.
//
// What the lookup reads of a TextureAlbedoWorkspaceMaterialData (the reader leaves block
// contents alone):
// - header width × height: the albedo image the data describes;
// - block 0: the surface table, MaterialGuids records of 48 bytes;
// - block 1: the texel map, width × height little-endian uint16 indices into the table, row by
//   row; kNoMaterial marks a texel no surface covers.
// Data whose blocks do not have those lengths is refused.
//
// Images are RGBA bytes; emission texels are RGBM over the emission scale (RGBM.h).
#include <cstddef>
#include <cstdint>
#include "Platform/GIKit/GeoGuid.h"

namespace Enlighten
{
struct TextureAlbedoWorkspaceMaterialData;

struct MaterialGuids
{
    Geo::GeoGuid instanceId;
    Geo::GeoGuid meshId;
    Geo::GeoGuid materialId;
};
static_assert(sizeof(MaterialGuids) == 48, "surface table record size");

const uint16_t kNoMaterial = 0xFFFF;

struct Vector4
{
    float x, y, z, w;
};

// Bytes of workspace UpdateMaterialInAlbedoTextures needs for this data; 0 when the data is
// refused.
size_t CalcMaterialGuidsLookupWorkspaceSize(const TextureAlbedoWorkspaceMaterialData* materialData);

// Writes one surface's colours into the texels it covers. The surface is the instance; a mesh
// or material identifier with every bit set matches any, another one only its own. With an
// albedo image, albedoColor (linear, in [0, 1]) and transparency (its x) go into each texel;
// with an emission image, emissionColor (linear) clamped to emissionLimit per channel is
// encoded over emissionEncodeScale (its x). width × height must be the data's own size.
// False when the data or the arguments are refused or the instance is not in the table;
// nothing is written then.
bool UpdateMaterialInAlbedoTextures(const TextureAlbedoWorkspaceMaterialData* materialData, uint8_t* albedoOutput,
                                    uint8_t* emissionOutput, const Vector4& emissionEncodeScale, int32_t width,
                                    int32_t height, const Geo::GeoGuid& instanceId, const Geo::GeoGuid& meshId,
                                    const Geo::GeoGuid& materialId, const Vector4& albedoColor,
                                    const Vector4& emissionColor, const Vector4& transparency,
                                    const Vector4& emissionLimit, void* workspace);
} // namespace Enlighten
