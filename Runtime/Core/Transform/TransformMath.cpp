#include "Runtime/Core/Transform/TransformMath.h"
#include <cmath>

namespace
{
constexpr float kInverseScaleEpsilon = 1e-5f;
}

Quaternionf NormalizeRotationSafe(const Quaternionf& q)
{
    const float length = Magnitude(q);
    if (length < kTransformRotationEpsilon)
        return Quaternionf::identity();
    return q * (1.0f / length);
}

float InverseScale(float s)
{
    return std::fabs(s) > kInverseScaleEpsilon ? 1.0f / s : 0.0f;
}

Vector3f InverseScale(const Vector3f& s)
{
    return Vector3f(InverseScale(s.x), InverseScale(s.y), InverseScale(s.z));
}
