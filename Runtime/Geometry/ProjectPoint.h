#pragma once
// A point carried through a projective matrix as (x, y, z, 1) and divided by w; the origin when
// |w| <= 1e-7, which the frustum and light-volume code take as their answer for such points.
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"

inline Vector3f ProjectPointOrOrigin(const Matrix4x4f& m, const Vector3f& p)
{
    const float* e = m.GetPtr();
    const float x = e[0] * p.x + e[4] * p.y + e[8] * p.z + e[12];
    const float y = e[1] * p.x + e[5] * p.y + e[9] * p.z + e[13];
    const float z = e[2] * p.x + e[6] * p.y + e[10] * p.z + e[14];
    const float w = e[3] * p.x + e[7] * p.y + e[11] * p.z + e[15];
    return std::fabs(w) > 1e-7f ? Vector3f(x / w, y / w, z / w) : Vector3f(0.0f, 0.0f, 0.0f);
}
