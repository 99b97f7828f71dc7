#pragma once
// Four float32 (x, y, z, w).
#include "Runtime/Core/Math/Vector3.h"

struct Vector4f
{
    float x, y, z, w;

    Vector4f() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }

    Vector4f operator+(const Vector4f& v) const { return Vector4f(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4f operator-(const Vector4f& v) const { return Vector4f(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4f operator*(float s) const { return Vector4f(x * s, y * s, z * s, w * s); }
    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4f& v) const { return !(*this == v); }
};

inline float Dot(const Vector4f& a, const Vector4f& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
