#pragma once
// A GI system's albedo and emission images, rendered by the meta pass at twice the system's
// albedo resolution and kept in the loaded-data store.
#include "Platform/GIKit/GeoGuid.h"

struct ColorRGBAf;
struct Hash128;
struct SystemRadiosityData;

// False without a runtime manager, a stored record or its images, or when the meta pass fails.
bool RenderSystemAlbedo(const Geo::GeoGuid& systemGuid, bool renderEmission, bool hdrEmission);
// A renderer's emissive colour written into its system's emission image through the kit's
// material lookup; false when the system has no material data or images.
bool UpdateRendererEmission(const Hash128& instanceHash, SystemRadiosityData* record, const ColorRGBAf& color);
