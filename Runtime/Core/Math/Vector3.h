#pragma once
// Three float32 (x, y, z): points, directions, scales.
// The compiler's maths builtins instead of <cmath>, whose parsing was most of this header's cost.

struct Vector3f
{
    float x, y, z;

    constexpr Vector3f() : x(0.0f), y(0.0f), z(0.0f) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector3f operator+(const Vector3f& v) const { return Vector3f(x + v.x, y + v.y, z + v.z); }
    Vector3f operator-(const Vector3f& v) const { return Vector3f(x - v.x, y - v.y, z - v.z); }
    Vector3f operator-() const { return Vector3f(-x, -y, -z); }
    Vector3f operator*(float s) const { return Vector3f(x * s, y * s, z * s); }
    Vector3f operator/(float s) const { return Vector3f(x / s, y / s, z / s); }
    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline Vector3f operator*(float s, const Vector3f& v) { return v * s; }
inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return __builtin_sqrtf(SqrMagnitude(v)); }
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
inline Vector3f Abs(const Vector3f& v) { return Vector3f(__builtin_fabsf(v.x), __builtin_fabsf(v.y), __builtin_fabsf(v.z)); }
inline Vector3f Min(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
}
inline Vector3f Max(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
}
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t) { return a + (b - a) * t; }
inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float epsilon)
{
    return SqrMagnitude(a - b) <= epsilon * epsilon;
}

// A unit vector perpendicular to v.
Vector3f OrthoNormalVector(const Vector3f& v);
// Spherical interpolation of direction and linear interpolation of length; linear for short or
// (almost) parallel vectors, about OrthoNormalVector(a) for opposite ones.
Vector3f Slerp(const Vector3f& a, const Vector3f& b, float t);
// Normalisation that stays accurate for very large and very small vectors. Components of magnitude
// 1e-5 or less count as 0; the zero vector gives (0, 1, 0). First form: k = M / |v| with M the largest
// absolute component (k = 0, M = 1 for zero). Second form: the reciprocal length k / M.
Vector3f NormalizeRobust(const Vector3f& v, float& outK, float& outMaxComponent);
Vector3f NormalizeRobust(const Vector3f& v, float& outReciprocalLength);
