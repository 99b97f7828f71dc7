#pragma once
// A ray: origin and direction; the direction need not be unit length, ray parameters are in
// multiples of it.
#include "Runtime/Core/Math/Vector3.h"

struct Ray
{
    Vector3f origin;
    Vector3f direction;

    Ray() = default;
    Ray(const Vector3f& o, const Vector3f& dir) : origin(o), direction(dir) {}

    Vector3f GetPoint(float t) const { return origin + direction * t; }
};
