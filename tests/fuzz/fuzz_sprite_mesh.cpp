// A small alpha image and generator settings from the bytes, through outline tracing and mesh
// generation. Invariants: every path vertex and mesh vertex is finite and whole, path bounds stay
// inside the image, mesh indices name mesh vertices in whole triangles, and a bounding rectangle
// exists exactly when a path does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Geometry/SpriteMeshGenerator.h"

namespace
{
void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

bool Whole(float v)
{
    return std::isfinite(v) && v == std::floor(v);
}
} // namespace

// Header: width, height (each taken mod 65), alpha tolerance, extrude (mod 33), flags (bit 0
// detect holes, bit 1 shape-enclosing), simplification (255: automatic, else byte / 254). Then
// one alpha byte per pixel; missing pixels are transparent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6)
        return 0;
    const int width = data[0] % 65;
    const int height = data[1] % 65;
    const unsigned tolerance = data[2];
    const unsigned extrude = data[3] % 33;
    const bool detectHoles = data[4] & 1;
    const int mode = (data[4] & 2) ? OutlinePath::kShapeEnclosing : 0;
    const float s = data[5] == 255 ? -1.0f : float(data[5]) / 254.0f;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < size_t(width) * size_t(height) && 6 + i < size; ++i)
        pixels[i * 4 + 3] = data[6 + i];

    SpriteMeshGenerator generator;
    generator.Generate(pixels.data(), width, height, s, tolerance, detectHoles, extrude, 1.0f, mode);
    for (int i = 0; i < generator.GetPathCount(); ++i)
    {
        OutlinePath path;
        Check(generator.GetPath(i, path), "every counted path can be read");
        for (const OutlineVertex& v : path.GetVertices())
            Check(Whole(v.x) && Whole(v.y), "path vertices are whole numbers");
        const float* b = path.GetBounds();
        Check(b[0] >= 0 && b[2] <= width && b[1] >= 0 && b[3] <= height, "bounds inside the image");
        Check(path.GetSign() == '+' || path.GetSign() == '-', "sign is outer or hole");
    }
    Rectf rect;
    Check(generator.GetBoundingRect(rect) == (generator.GetPathCount() > 0), "bounding rect iff paths");

    dynamic_array<Vector2f> vertices;
    dynamic_array<int32_t> indices;
    generator.GenerateMesh(vertices, indices);
    Check(indices.size() % 3 == 0, "whole triangles");
    for (int32_t index : indices)
        Check(index >= 0 && size_t(index) < vertices.size(), "indices name mesh vertices");
    for (const Vector2f& v : vertices)
        Check(Whole(v.x) && Whole(v.y), "mesh vertices are whole numbers");
    return 0;
}
