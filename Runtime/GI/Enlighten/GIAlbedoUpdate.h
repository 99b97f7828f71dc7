#pragma once
// A GI system's albedo and emission images, rendered by the meta pass at twice the system's
// albedo resolution and kept in the loaded-data store.
#include "Platform/GIKit/GeoGuid.h"

struct ColorRGBAf;
struct Hash128;
struct SystemRadiosityData;

// The range the emission images are encoded over (RGBM), wherever they go to the kit.
const float kGIEmissionScale = 97.0f;

// False without a runtime manager, a stored record or its images, or when the meta pass fails.
bool RenderSystemAlbedo(const Geo::GeoGuid& systemGuid, bool renderEmission, bool hdrEmission);
// A renderer's emissive colour (gamma space; alpha kept) written, linear, into the texels of
// its system's emission image that the kit's material lookup gives the instance; the albedo
// image is left alone. False without a record, its images or material data, or when the kit
// refuses (an instance it does not know).
bool UpdateRendererEmission(const Hash128& instanceHash, SystemRadiosityData* record, const ColorRGBAf& color);
