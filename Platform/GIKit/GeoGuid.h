#pragma once
// The kit's 128-bit identifier of systems, probe sets and cube maps: sixteen bytes, read as
// two little-endian 64-bit halves.
#include <cstdint>

namespace Geo
{
struct GeoGuid
{
    uint64_t A;
    uint64_t B;

    bool operator==(const GeoGuid& other) const { return A == other.A && B == other.B; }
    bool operator!=(const GeoGuid& other) const { return !(*this == other); }
    // Unsigned order of the first half, then the second.
    bool operator<(const GeoGuid& other) const { return A != other.A ? A < other.A : B < other.B; }
};
static_assert(sizeof(GeoGuid) == 16, "a GeoGuid is sixteen bytes");
} // namespace Geo
