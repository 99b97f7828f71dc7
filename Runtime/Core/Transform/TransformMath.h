#pragma once
// Numeric safeguards shared by the transform's values and matrices.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// Below this length a rotation (or a rotation axis) is taken as none.
constexpr float kTransformRotationEpsilon = 1e-5f;

// The unit rotation of q; the identity when q is too short to normalise.
Quaternionf NormalizeRotationSafe(const Quaternionf& q);
// 1 / s, or 0 for a scale too close to 0 to invert.
float InverseScale(float s);
Vector3f InverseScale(const Vector3f& s);
