#pragma once
// Finds the outline of a sprite's visible pixels from their alpha and answers it as closed paths,
// a triangle mesh or a bounding rectangle. One generator serves one generation.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Geometry/OutlinePath.h"
#include "Runtime/Geometry/VertexMask.h"

struct Rectf;
struct Vector2f;

class SpriteMeshGenerator
{
public:
    SpriteMeshGenerator();

    // pixels: width * height RGBA values, alpha in the fourth byte, rows in buffer order. A pixel is
    // opaque when its alpha is above alphaTolerance; extrude grows the opaque region by that
    // city-block distance first. s as OutlinePath::Simplify takes it; negative: automatic.
    void Generate(const uint8_t* pixels, int width, int height, float s, unsigned alphaTolerance,
                  bool detectHoles, unsigned extrude, float offset, int mode);

    int GetPathCount() const { return int(m_Paths.size()); }
    // A copy of the path with collinear vertices removed; false (out untouched) for a bad index.
    bool GetPath(int index, OutlinePath& out) const;
    // All paths triangulated together, corners shared between triangles.
    void GenerateMesh(dynamic_array<Vector2f>& vertices, dynamic_array<int32_t>& indices) const;
    // False (out untouched) when there is no path.
    bool GetBoundingRect(Rectf& out) const;

private:
    bool FindNextContour(OutlineVertices& contour, int& sign, float& area);
    bool NextContourVertex(const OutlineVertex& previous, const OutlineVertex& current, OutlineVertex& next) const;
    void ToggleContourInterior(const OutlineVertices& contour);
    float AutomaticSimplification(float sum) const;

    dynamic_array<OutlinePath> m_Paths;
    VertexMask m_SourceMask;
    VertexMask m_WorkingMask;
};

// The corner mask of the pixels whose alpha is above tolerance, grown by extrude first.
bool BuildVertexMask(const uint8_t* pixels, int width, int height, unsigned tolerance, unsigned extrude,
                     VertexMask& mask);
