#pragma once
// Box by its minimum and maximum corners (six floats, minimum first).
#include "Runtime/Core/Math/Vector3.h"

struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    // Empty: minimum +inf, maximum -inf, so that the first point encapsulated defines the box.
    MinMaxAABB();
    MinMaxAABB(const Vector3f& minimum, const Vector3f& maximum) : m_Min(minimum), m_Max(maximum) {}

    void Init();
    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }

    // (min x, min y, min z), (max x, min y, min z), (max x, max y, min z), (min x, max y, min z), then
    // the same four at max z.
    void GetCorners(Vector3f outCorners[8]) const;
};

// The name the box code of the renderers uses for the same layout.
typedef MinMaxAABB MinMaxBox;
