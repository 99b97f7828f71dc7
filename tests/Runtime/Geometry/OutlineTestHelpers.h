#pragma once
// Helpers of the outline and sprite-mesh tests.
#include "Runtime/Geometry/OutlinePath.h"

namespace GeometryTest
{
// Positive for counter-clockwise (outer) paths, negative for holes.
inline float ShoelaceArea(const OutlineVertices& v)
{
    float sum = 0.0f;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const OutlineVertex& a = v[i];
        const OutlineVertex& b = v[(i + 1) % v.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return 0.5f * sum;
}
} // namespace GeometryTest
