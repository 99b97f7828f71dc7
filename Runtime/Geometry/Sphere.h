#pragma once
// A sphere: centre and radius.
#include "Runtime/Core/Math/Vector3.h"

struct Sphere
{
    Vector3f center;
    float radius = 0.0f;

    Sphere() = default;
    Sphere(const Vector3f& c, float r) : center(c), radius(r) {}
};
