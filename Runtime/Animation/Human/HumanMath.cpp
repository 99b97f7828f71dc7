#include "Runtime/Animation/Human/HumanMath.h"
#include <cmath>
#include "Runtime/Animation/Controller/AnimationMath.h"
#include "Runtime/Animation/Human/HumanSkeleton.h"

namespace strovan
{
namespace human
{
using namespace math;

namespace
{
constexpr float kPi = 3.14159274f;
constexpr float kTwoPi = 6.28318548f;
constexpr float kHalfAngleBound = 1.57079542f;
constexpr float kPole = 0.499998987f;
constexpr float kHalfPi = 1.57079637f;

float Select(const float4& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

float TangentFromAngle(float angle, float sign)
{
    const float t = HalfAngleTangent(angle);
    return std::signbit(sign) ? -t : t;
}
} // namespace

float4 QuatNormalizeSafe(const float4& q)
{
    const float d = Dot4(q, q);
    if (!(d > 0.0f) || !std::isfinite(d))
        return QuatIdentity();
    return Normalize4(q);
}

float LimitUnproject(float value, float limitMin, float limitMax)
{
    if (value < 0.0f)
        return limitMin < 0.0f ? -value * limitMin : (limitMin > 0.0f ? value : 0.0f);
    return limitMax > 0.0f ? value * limitMax : (limitMax < 0.0f ? value : 0.0f);
}

float LimitProject(float angle, float limitMin, float limitMax)
{
    if (angle < 0.0f)
        return limitMin < 0.0f ? -angle / limitMin : (limitMin > 0.0f ? angle : 0.0f);
    return limitMax > 0.0f ? angle / limitMax : (limitMax < 0.0f ? angle : 0.0f);
}

float4 LimitProject(const float4& angles, const float4& limitMin, const float4& limitMax)
{
    return float4(LimitProject(angles.x, limitMin.x, limitMax.x), LimitProject(angles.y, limitMin.y, limitMax.y),
                  LimitProject(angles.z, limitMin.z, limitMax.z), 0.0f);
}

float WrapAngle(float angle)
{
    const float a = std::fabs(angle) + kPi;
    const float wrapped = a - std::trunc(a / kTwoPi) * kTwoPi - kPi;
    return std::copysign(1.0f, angle) * wrapped;
}

float HalfAngleTangent(float angle)
{
    float h = WrapAngle(angle) * 0.5f;
    h = h < -kHalfAngleBound ? -kHalfAngleBound : (h > kHalfAngleBound ? kHalfAngleBound : h);
    float s, c;
    SinCosHalf(h, s, c);
    return s / c;
}

float4 AxesDoFRotation(const Axes& axes, const float4& dof)
{
    if (axes.m_Type == 3)
    {
        float sx, cx, sy, cy, sz, cz;
        SinCosHalf(dof.x * 0.5f, sx, cx);
        SinCosHalf(dof.y * 0.5f, sy, cy);
        SinCosHalf(dof.z * 0.5f, sz, cz);
        return QuatNormalizeSafe(float4(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz,
                                        cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz));
    }
    float t[3];
    for (int k = 0; k < 3; ++k)
        t[k] = TangentFromAngle(
            LimitUnproject(Select(dof, k), Select(axes.m_LimitMin, k), Select(axes.m_LimitMax, k)),
            Select(axes.m_Sgn, k));
    float4 q(t[0], t[1], t[2], 1.0f);
    if (axes.m_Type == 1)
        q = float4(t[0], t[1] + t[0] * t[2], t[2] - t[0] * t[1], 1.0f);
    else if (axes.m_Type == 2)
        q = float4(t[0], t[1] - t[0] * t[2], t[2] + t[0] * t[1], 1.0f);
    return QuatNormalizeSafe(q);
}

float4 AxesLocalRotation(const Axes& axes, const float4& q)
{
    return QuatNormalizeSafe(QuatMul(QuatMul(axes.m_PreQ, q), QuatConj(axes.m_PostQ)));
}

float4 AxesZeroRotation(const Axes& axes)
{
    return QuatNormalizeSafe(QuatMul(axes.m_PreQ, QuatConj(axes.m_PostQ)));
}

float4 AxesRotationAngles(const Axes& axes, const float4& localRotation)
{
    const float4 Q = QuatNormalizeSafe(QuatMul(QuatMul(QuatConj(axes.m_PreQ), localRotation), axes.m_PostQ));
    if (axes.m_Type == 3)
    {
        const float x = Q.x, y = Q.y, z = Q.z, w = Q.w;
        const float s = x * z - w * y;
        if (s >= kPole)
            return float4(Atan2Fast(w * x - z * y, -x * z - w * y), -kHalfPi, 0.0f, 0.0f);
        if (s <= -kPole)
            return float4(Atan2Fast(y * x - w * z, y * y + w * w - 0.5f), kHalfPi, 0.0f, 0.0f);
        return float4(Atan2Fast(w * x + z * y, z * z + w * w - 0.5f), -AsinFast(2.0f * s),
                      Atan2Fast(y * x + w * z, x * x + w * w - 0.5f), 0.0f);
    }
    const float wq = Q.w == 0.0f ? 0.000001f : Q.w;
    const float4 T(Q.x / wq, Q.y / wq, Q.z / wq, 0.0f);
    float t[3] = {T.x, T.y, T.z};
    if (axes.m_Type == 1 || axes.m_Type == 2)
    {
        const float sign = axes.m_Type == 1 ? 1.0f : -1.0f;
        const float d = 1.0f + t[0] * t[0];
        t[1] = (T.y - sign * t[0] * T.z) / d;
        t[2] = (T.z + sign * t[0] * T.y) / d;
    }
    float angles[3];
    for (int k = 0; k < 3; ++k)
        angles[k] = 2.0f * std::atan(std::signbit(Select(axes.m_Sgn, k)) ? -t[k] : t[k]);
    return float4(angles[0], angles[1], angles[2], 0.0f);
}

float4 QuatToAngles(const float4& d)
{
    const float w = d.w == 0.0f ? 0.000001f : d.w;
    return float4(2.0f * std::atan(d.x / w), 2.0f * std::atan(d.y / w), 2.0f * std::atan(d.z / w), 0.0f);
}

float Length4(const float4& v)
{
    return std::sqrt(Dot4(v, v));
}

float4 ShortestArc(const float4& a, const float4& b, float weight)
{
    const float4 c = Cross3(a, b);
    const float lengths = std::sqrt(Dot4(a, a) * Dot4(b, b));
    const float w = Dot4(a, b) + lengths;
    // Opposite vectors (within rounding) have no shortest arc.
    if (!(w > 1e-6f * lengths))
        return QuatIdentity();
    return QuatNormalizeSafe(float4(weight * c.x, weight * c.y, weight * c.z, w));
}
} // namespace human
} // namespace strovan
