#pragma once
// Triangle strips of 16-bit indices turned into triangle lists. Triangles with a repeated
// index are skipped; the winding alternates with the position in the strip, so skipped
// triangles do not change the winding of those after them.
#include <cstdint>

template <class T> class dynamic_array;

int CountTrianglesInStrip(const uint16_t* indices, int count);
// destination holds 3 x CountTrianglesInStrip indices.
void ConvertStripToTriangles(const uint16_t* indices, int count, uint16_t* destination);
void ConvertStripToTriangles32(const uint16_t* indices, int count, uint32_t* destination);
void AppendStripAsTriangles32(const uint16_t* indices, int count, dynamic_array<uint32_t>& triangles);
