#pragma once
// The engine's chart map of a GI system: one 32-bit chart value per albedo texel, row by row.
// The meta pass fills an empty texel only from neighbours of its own chart.
#include <cstdint>

struct GIChartMap
{
    uint32_t* values; // width × height values under the GI label, or null when empty
    int32_t width;
    int32_t height;
};

// The empty map.
GIChartMap* CreateGIChartMap();
void DestroyGIChartMap(GIChartMap* map);
