#pragma once
// The closed outlines a 2D polygon collider keeps as its shape, in the collider's local space.
#include <cstddef>
#include <vector>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector2.h"

class Sprite;

class Polygon2D
{
public:
    typedef dynamic_array<Vector2f> TPath;
    typedef std::vector<TPath> TPaths;

    // One path: the square from (-1, -1) to (1, 1).
    Polygon2D();
    void Reset();

    size_t GetPathCount() const { return m_Paths.size(); }
    const TPath& GetPath(size_t index) const { return m_Paths[index]; }
    const TPaths& GetPaths() const { return m_Paths; }
    // Total points over all paths.
    size_t GetTotalPointCount() const;

    // New paths are empty; surplus paths are destroyed.
    void SetPathCount(size_t count);
    // Replaces path index by a copy of points. Index 0 on an empty list makes one path first;
    // any other index out of range is logged and changes nothing.
    void SetPath(int index, const TPath& points);

    // The sprite's outline paths, moved by offset. A null sprite leaves the list as it was.
    void GenerateFromSprite(const Sprite* sprite, const Vector2f& offset, float detail, int alphaTolerance,
                            int holeDetection);

private:
    TPaths m_Paths;
};
