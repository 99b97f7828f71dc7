#pragma once
// A closed polygon around a region of opaque sprite pixels (or around a hole in one), in pixels,
// and its simplification to a vertex budget. Vertex indices are cyclic: i means i mod n, negative
// indices count back from the end. Outer paths have positive shoelace area, holes negative.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

struct OutlineVertex
{
    float x = 0.0f;
    float y = 0.0f;
    // Outward vertex normal, unit length or zero.
    float normalX = 0.0f;
    float normalY = 0.0f;
    // On an outer path 1 marks a dent (reflex vertex), -1 a convex vertex.
    int32_t convexity = 0;
    // Sum of the removal costs of neighbours removed next to this vertex.
    float accumulatedCost = 0.0f;
    // -1: may not be removed.
    float removalCost = 0.0f;
    // For a convex vertex: how far both neighbours move along their normals when it is removed.
    float offset = 0.0f;
};
static_assert(sizeof(OutlineVertex) == 32, "outline vertices are 32 bytes");

typedef dynamic_array<OutlineVertex> OutlineVertices;

class OutlinePath
{
public:
    enum Sign
    {
        kOuter = '+',
        kHole = '-',
    };
    // Simplify modes; any other value selects the fitting simplification.
    enum
    {
        kShapeEnclosing = 1,
    };

    OutlinePath();

    // From a traced pixel-step contour: reduced to its corners, then moved offset pixels outwards
    // along the vertex normals (outer paths grow, holes shrink).
    void Construct(const OutlineVertices& contour, int width, int height, int sign, float area, float offset);
    // s in [0, 1]: 0 keeps every vertex, 1 reduces to the fewest. Starts again from the traced copy.
    void Simplify(float s, int mode);

    OutlineVertices& GetVertices() { return m_Vertices; }
    const OutlineVertices& GetVertices() const { return m_Vertices; }
    const OutlineVertices& GetTracedVertices() const { return m_TracedVertices; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetSign() const { return m_Sign; }
    float GetArea() const { return m_Area; }
    // Minimum x, minimum y, maximum x, maximum y, clamped to the image.
    const float* GetBounds() const { return m_Bounds; }

private:
    void SimplifyShapeEnclosing(int target);
    void SimplifyFitting(int target);
    bool RemoveCheapestVertex();
    void ClipToBounds();

    OutlineVertices m_Vertices;
    int m_Width = 0;
    int m_Height = 0;
    int m_Sign = kOuter;
    float m_Area = 0.0f;
    float m_Bounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    OutlineVertices m_TracedVertices;
    dynamic_array<int32_t> m_Dirty;
};

// Unit steps (dx, dy) by direction index: (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0), (1, 1),
// (0, 1), (-1, 1).
extern const int kContourDirections[8][2];

// -1 for equal points; otherwise 1 towards larger x, 5 towards smaller x, 3 towards larger y, 7
// towards smaller y, the diagonals between.
int ContourDirectionCode(const OutlineVertex& from, const OutlineVertex& to);

// Removes vertices that lie within 1e-4 of the segment between their neighbours.
void CleanPath(OutlineVertices& vertices);

// Vertex helpers; those on vertex i need at least 3 vertices and leave shorter paths unchanged.
void ComputeVertexNormal(OutlineVertices& vertices, int i);
void ComputeConvexity(OutlineVertices& vertices, int i);
// bounds: minimum x, minimum y, maximum x, maximum y, each limited to [0, width] or [0, height].
void ComputeBounds(const OutlineVertices& vertices, int width, int height, float bounds[4]);
// Appends to kept the indices kept of the chain from first to last (cyclic); last is always kept.
void SimplifyChain(const OutlineVertices& vertices, int first, int last, dynamic_array<int32_t>& kept);
// Whether the segment a-b crosses an edge of the path (edges sharing an end with it are ignored).
bool SegmentIntersectsPath(const OutlineVertices& vertices, float ax, float ay, float bx, float by);
bool IsPointNearSegment(float px, float py, float ax, float ay, float bx, float by);
