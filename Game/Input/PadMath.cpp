#include "Game/Input/PadMath.h"
#include <cmath>

namespace Game
{
namespace PadMath
{
float Distance(const OrvexEngine::Vector2& a, const OrvexEngine::Vector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

OrvexEngine::Vector2 ClampedAround(const OrvexEngine::Vector2& centre, const OrvexEngine::Vector2& point, float radius)
{
    float dx = point.x - centre.x;
    float dy = point.y - centre.y;
    const float length = std::hypot(dx, dy);
    if (length > radius && length > 0.0f)
    {
        dx *= radius / length;
        dy *= radius / length;
    }
    return OrvexEngine::Vector2(centre.x + dx, centre.y + dy);
}
} // namespace PadMath
} // namespace Game
