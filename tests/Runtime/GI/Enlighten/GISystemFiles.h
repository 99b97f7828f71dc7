#pragma once
// A GI system for the runtime tests: its entry (and its atlas's) in the lightmap settings'
// scene mapping and its precomputed files under the scene's GI folder, 8 × 8 outputs and albedo.
#include <string>
#include "Platform/GIKit/GeoGuid.h"

class LightmapSettings;

struct GISystemFixture
{
    Geo::GeoGuid kit;  // the kit's identifier (input hash)
    Geo::GeoGuid data; // its files' identifier (radiosity hash)
    int x = 0, y = 0;  // its place in atlas 0
    int resolution = 8;
    // The material data file's bytes; empty for one without a lookup.
    std::string materialData;
};

// The atlas (64 × 64) every fixture system goes into.
extern const Geo::GeoGuid kGITestAtlas;

// False (with a test failure) when a file cannot be written.
bool AddGITestSystem(LightmapSettings& settings, const std::string& scenePath, const GISystemFixture& system);
