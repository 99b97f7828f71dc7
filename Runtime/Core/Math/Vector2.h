#pragma once
// Two float32 (x, y).
// The compiler's maths builtins instead of <cmath>, whose parsing was most of this header's cost.

struct Vector2f
{
    float x, y;

    Vector2f() : x(0.0f), y(0.0f) {}
    Vector2f(float inX, float inY) : x(inX), y(inY) {}

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Vector2f operator+(const Vector2f& v) const { return Vector2f(x + v.x, y + v.y); }
    Vector2f operator-(const Vector2f& v) const { return Vector2f(x - v.x, y - v.y); }
    Vector2f operator-() const { return Vector2f(-x, -y); }
    Vector2f operator*(float s) const { return Vector2f(x * s, y * s); }
    Vector2f operator/(float s) const { return Vector2f(x / s, y / s); }
    Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    Vector2f& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

    static const Vector2f zero;
    static const Vector2f one;
};

inline Vector2f operator*(float s, const Vector2f& v) { return v * s; }
inline float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2f& v) { return Dot(v, v); }
inline float Magnitude(const Vector2f& v) { return __builtin_sqrtf(SqrMagnitude(v)); }
inline Vector2f Lerp(const Vector2f& a, const Vector2f& b, float t) { return a + (b - a) * t; }
