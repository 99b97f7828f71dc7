#pragma once
// The four-lane arithmetic every animator evaluation step shares: quaternion and transform
// products, normalisation without division, and the fast approximations the evaluation
// results are defined by (not the C library's functions).
#include <cmath>
#include <cstdint>
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace math
{
// Lane-wise and inline: the blends call these per value, per source, per frame.
inline float4 operator+(const float4& a, const float4& b)
{
    return float4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline float4 operator-(const float4& a, const float4& b)
{
    return float4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline float4 operator*(const float4& a, const float4& b)
{
    return float4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
inline float4 operator*(const float4& a, float s)
{
    return float4(a.x * s, a.y * s, a.z * s, a.w * s);
}

// std::modf, inline (the library call costs more than the split): the fraction with x's
// sign and whole the integer part, also with x's sign, for every float.
inline float ModF(float x, float& whole)
{
    // Above 2^23 in magnitude every float is whole (infinities included).
    constexpr float kAllWhole = 8388608.0f;
    if (!(x < kAllWhole && x > -kAllWhole))
    {
        whole = x;
        return x != x ? x : std::copysign(0.0f, x);
    }
    whole = std::copysign(float(int32_t(x)), x);
    return std::copysign(x - whole, x);
}

float Dot4(const float4& a, const float4& b);
float Dot3(const float4& a, const float4& b);
float4 Cross3(const float4& a, const float4& b);

// Four-lane reciprocal square root: the estimate refined by two Newton-Raphson steps; for a
// zero input the estimate itself (infinity).
float4 RsqrtRefined(const float4& v);
// Reciprocal by estimate and two refinement steps.
float4 RcpRefined(const float4& v);

// v scaled by the refined reciprocal square root of its four-lane squared length.
float4 Normalize4(const float4& v);

float4 QuatMul(const float4& a, const float4& b);
float4 QuatConj(const float4& q);
float4 QuatRotate(const float4& q, const float4& v);
float4 QuatIdentity();
// q, negated when it lies on the other hemisphere from reference: blends take the short way.
float4 QuatAlignedTo(const float4& reference, const float4& q);

xform XformMul(const xform& a, const xform& b);
// The scale-free product: scales taken as (1, 1, 1).
xform XformMulNoScale(const xform& a, const xform& b);
xform XformInverse(const xform& x);
xform XformInverseNoScale(const xform& x);

// Sine and cosine of a half angle h, valid for every angle.
void SinCosHalf(float h, float& sine, float& cosine);
float Atan2Fast(float y, float x);
float AsinFast(float v);
float AcosFast(float v);
float Log2Fast(float x);
float Exp2Fast(float y);
// x to the fourth power through log2 and exp2.
float Pow4Fast(float x);
} // namespace math
} // namespace strovan
