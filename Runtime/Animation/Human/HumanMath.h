#pragma once
// Arithmetic the humanoid stages share on top of the animation math: a normalisation that
// gives the identity for a zero quaternion, the muscle-value limits, the half-angle tangent
// and the rotation to angle conversions through a node's joint axes.
#include "Runtime/Animation/Human/HumanPose.h"

namespace strovan
{
namespace animation
{
struct Axes;
}

namespace human
{
using animation::Axes;

// q normalised; a zero (or non-finite) length gives the identity instead of NaN.
float4 QuatNormalizeSafe(const float4& q);

// The angle a muscle value stands for: -1 reaches min, +1 reaches max; a limit of the wrong
// sign passes the value through, a zero limit gives 0.
float LimitUnproject(float value, float limitMin, float limitMax);
// The inverse: an angle back to a muscle value.
float LimitProject(float angle, float limitMin, float limitMax);
float4 LimitProject(const float4& angles, const float4& limitMin, const float4& limitMax);

// Wrapped into (-pi, pi] keeping its sign.
float WrapAngle(float angle);
// tan(angle / 2) after the wrap and the clamp just under a quarter turn, by the fast sine and
// cosine.
float HalfAngleTangent(float angle);

// The rotation (before the joint's pre and post rotations) for a vector of muscle values
// (types 1, 2 and plain tangent form) or angles (type 3).
float4 AxesDoFRotation(const Axes& axes, const float4& dof);
// A node's joint rotation read back as three angles: x twist, y secondary, z primary.
float4 AxesRotationAngles(const Axes& axes, const float4& localRotation);
// The local rotation for a joint rotation q: normalise(pre * q * conj(post)).
float4 AxesLocalRotation(const Axes& axes, const float4& q);
// The local rotation of all-zero muscle values.
float4 AxesZeroRotation(const Axes& axes);

// 2 atan(d.xyz / d.w) per lane (w replaced by 1e-6 when 0); fourth lane 0.
float4 QuatToAngles(const float4& d);
float Length4(const float4& v);
inline float Clamp01(float x)
{
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}
// Shortest-arc rotation taking a onto b; the vector part scaled by weight before the
// normalisation. Opposite or zero vectors give the identity.
float4 ShortestArc(const float4& a, const float4& b, float weight = 1.0f);
} // namespace human
} // namespace strovan
