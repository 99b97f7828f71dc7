#pragma once
// A plane by normal and distance: a point p is inside (in front) when normal·p + d >= 0.
#include "Runtime/Core/Math/Vector3.h"

struct Plane
{
    Vector3f normal;
    float d = 0.0f;

    Plane() = default;
    Plane(const Vector3f& n, float distance) : normal(n), d(distance) {}
    Plane(float a, float b, float c, float distance) : normal(a, b, c), d(distance) {}

    // In units of the normal's length.
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + d; }
};
