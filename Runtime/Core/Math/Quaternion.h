#pragma once
// Rotation quaternion (x, y, z, w); identity (0, 0, 0, 1). q * r rotates by r first, then q.
// The compiler's maths builtins instead of <cmath>, whose parsing was most of this header's cost.
#include "Runtime/Core/Math/Vector3.h"

struct Quaternionf
{
    float x, y, z, w;

    Quaternionf() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}
    Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Quaternionf operator+(const Quaternionf& q) const { return Quaternionf(x + q.x, y + q.y, z + q.z, w + q.w); }
    Quaternionf operator-(const Quaternionf& q) const { return Quaternionf(x - q.x, y - q.y, z - q.z, w - q.w); }
    Quaternionf operator-() const { return Quaternionf(-x, -y, -z, -w); }
    Quaternionf operator*(float s) const { return Quaternionf(x * s, y * s, z * s, w * s); }
    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static Quaternionf identity() { return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f); }
};

inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                       a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}
inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
inline float Magnitude(const Quaternionf& q) { return __builtin_sqrtf(Dot(q, q)); }
inline Quaternionf Normalize(const Quaternionf& q) { return q * (1.0f / Magnitude(q)); }

// Spherical interpolation along the shorter arc (b is negated when a . b < 0); close rotations
// (a . b >= 0.95) are blended linearly and normalised. The spherical result is not normalised.
Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t);

// Rotates v by the unit quaternion q.
inline Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    Vector3f u(q.x, q.y, q.z);
    Vector3f t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}
