#include "Runtime/Core/Math/Quaternion.h"
#include <cmath>

Quaternionf QuaternionSlerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    float d = Dot(a, b);
    Quaternionf to = b;
    if (d < 0.0f)
    {
        to = -b;
        d = -d;
    }
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float invSin = 1.0f / std::sin(angle);
        return (a * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) * invSin;
    }
    return Normalize(a + (to - a) * t);
}
