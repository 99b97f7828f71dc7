#include "Classes/Orvex/SensorOrientation.h"
#include <cmath>

namespace
{
// No operation turns it off.
const bool kCompensateOrientation = true;
const float kHalfSqrt2 = 0.70710677f;

Quaternionf Hamilton(const Quaternionf& q, const Quaternionf& c)
{
    return Quaternionf(q.w * c.x + q.x * c.w + q.y * c.z - q.z * c.y, q.w * c.y - q.x * c.z + q.y * c.w + q.z * c.x,
                       q.w * c.z + q.x * c.y - q.y * c.x + q.z * c.w, q.w * c.w - q.x * c.x - q.y * c.y - q.z * c.z);
}
} // namespace

Vector3f CompensateVector(const Vector3f& v, int contentOrientation)
{
    if (!kCompensateOrientation)
        return v;
    switch (contentOrientation)
    {
    case 2:
        return Vector3f(-v.x, -v.y, v.z);
    case 3:
        return Vector3f(-v.y, v.x, v.z);
    case 4:
        return Vector3f(v.y, -v.x, v.z);
    default:
        return v;
    }
}

Quaternionf CompensateAttitude(const Quaternionf& attitude, int contentOrientation)
{
    if (!kCompensateOrientation)
        return attitude;
    switch (contentOrientation)
    {
    case 2:
        return Hamilton(attitude, Quaternionf(0.0f, 0.0f, 1.0f, 0.0f));
    case 3:
        return Hamilton(attitude, Quaternionf(0.0f, 0.0f, kHalfSqrt2, -kHalfSqrt2));
    case 4:
        return Hamilton(attitude, Quaternionf(0.0f, 0.0f, -kHalfSqrt2, -kHalfSqrt2));
    default:
        return attitude;
    }
}

float CompensateHeading(float degrees, int contentOrientation)
{
    if (!kCompensateOrientation)
        return degrees;
    float offset = 0.0f;
    switch (contentOrientation)
    {
    case 2:
        offset = -180.0f;
        break;
    case 3:
        offset = -270.0f;
        break;
    case 4:
        offset = -90.0f;
        break;
    default:
        break;
    }
    return std::fmod(degrees + offset + 360.0f, 360.0f);
}
