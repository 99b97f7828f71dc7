#include "Runtime/Graphics/TriangleStripConversion.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace
{
bool IsDegenerate(uint16_t a, uint16_t b, uint16_t c)
{
    return a == b || b == c || a == c;
}

template <class Index> void ConvertStrip(const uint16_t* indices, int count, Index* destination)
{
    for (int i = 0; i + 2 < count; ++i)
    {
        const uint16_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (IsDegenerate(a, b, c))
            continue;
        const bool odd = (i & 1) != 0;
        *destination++ = Index(odd ? b : a);
        *destination++ = Index(odd ? a : b);
        *destination++ = Index(c);
    }
}
} // namespace

int CountTrianglesInStrip(const uint16_t* indices, int count)
{
    int triangles = 0;
    for (int i = 0; i + 2 < count; ++i)
        if (!IsDegenerate(indices[i], indices[i + 1], indices[i + 2]))
            ++triangles;
    return triangles;
}

void ConvertStripToTriangles(const uint16_t* indices, int count, uint16_t* destination)
{
    ConvertStrip(indices, count, destination);
}

void ConvertStripToTriangles32(const uint16_t* indices, int count, uint32_t* destination)
{
    ConvertStrip(indices, count, destination);
}

void AppendStripAsTriangles32(const uint16_t* indices, int count, dynamic_array<uint32_t>& triangles)
{
    const size_t start = triangles.size();
    const size_t added = size_t(CountTrianglesInStrip(indices, count)) * 3;
    if (added == 0 || !triangles.resize_uninitialized(start + added))
        return;
    ConvertStripToTriangles32(indices, count, triangles.data() + start);
}
