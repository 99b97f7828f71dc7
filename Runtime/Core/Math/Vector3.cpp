#include "Runtime/Core/Math/Vector3.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix3x3.h"

namespace
{
const float kPi = 3.14159265358979323846f;
}

Vector3f OrthoNormalVector(const Vector3f& v)
{
    if (std::fabs(v.z) > 0.70710677f)
    {
        const float k = 1.0f / std::sqrt(v.y * v.y + v.z * v.z);
        return Vector3f(0.0f, -v.z * k, v.y * k);
    }
    const float k = 1.0f / std::sqrt(v.x * v.x + v.y * v.y);
    return Vector3f(-v.y * k, v.x * k, 0.0f);
}

Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t)
{
    const float lenA = Magnitude(a);
    const float lenB = Magnitude(b);
    if (lenA < 0.00001f || lenB < 0.00001f)
        return a * (1.0f - t) + b * t;

    const float cosAngle = Dot(a, b) / (lenA * lenB);
    if (cosAngle > 0.99999f)
        return a * (1.0f - t) + b * t;

    const float len = lenA * (1.0f - t) + lenB * t;
    const Vector3f u = a / lenA;
    Vector3f axis;
    float angle;
    if (cosAngle < -0.99999f)
    {
        axis = OrthoNormalVector(u);
        angle = t * kPi;
    }
    else
    {
        axis = Normalize(Cross(a, b));
        angle = t * std::acos(cosAngle);
    }
    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    return rotation.MultiplyVector3(u) * len;
}

Vector3f NormalizeRobust(const Vector3f& v, float& outK, float& outMaxComponent)
{
    Vector3f c = v;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(c[i]) <= 0.00001f)
            c[i] = 0.0f;
    }
    const float ax = std::fabs(c.x), ay = std::fabs(c.y), az = std::fabs(c.z);

    int dominant;
    if (ay > ax && ay >= az)
        dominant = 1;
    else if (az > (ax > ay ? ax : ay))
        dominant = 2;
    else
        dominant = 0;

    const float m = std::fabs(c[dominant]);
    if (m == 0.0f)
    {
        outK = 0.0f;
        outMaxComponent = 1.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    const int i1 = (dominant + 1) % 3;
    const int i2 = (dominant + 2) % 3;
    const float p = c[i1] / m;
    const float q = c[i2] / m;
    const double k = 1.0 / std::sqrt(1.0 + double(p) * p + double(q) * q);

    Vector3f unit;
    unit[dominant] = float(c[dominant] < 0.0f ? -k : k);
    unit[i1] = float(p * k);
    unit[i2] = float(q * k);
    outK = float(k);
    outMaxComponent = m;
    return unit;
}

Vector3f NormalizeRobust(const Vector3f& v, float& outReciprocalLength)
{
    float k, m;
    const Vector3f unit = NormalizeRobust(v, k, m);
    outReciprocalLength = k / m;
    return unit;
}
