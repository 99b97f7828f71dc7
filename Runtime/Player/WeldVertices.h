#pragma once
// Merges vertices with identical positions before a collision mesh is built.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"

// Keeps the first of each group of equal positions (compared as floats, so 0 and -0 are
// equal and NaN never is), in order, and points every triangle index at its kept vertex.
// remap[i] is the kept position of vertex i. False, with positions and indices unchanged,
// when nothing merged or when an index names no vertex (that case is logged).
bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices,
                  dynamic_array<int32_t>& remap);
