#include "Game/Input/PadMath.h"
#include <cmath>
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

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

OrvexEngine::Vector2 RestingSpot(const Ref<OrvexEngine::Transform>& anchor, const OrvexEngine::Vector2& offset)
{
    const OrvexEngine::Vector3 at = anchor->get_position();
    return OrvexEngine::Vector2(at.x + offset.x, at.y + offset.y);
}

OrvexEngine::Vector2 PlanePosition(const Ref<OrvexEngine::Transform>& transform)
{
    return OrvexEngine::Vector2(transform->get_position());
}

void PlaceAt(const Ref<OrvexEngine::Transform>& transform, const OrvexEngine::Vector2& position)
{
    if (!transform)
        return;
    transform->set_position(OrvexEngine::Vector3(position.x, position.y, transform->get_position().z));
}

void SetPadAlpha(const Ref<OrvexEngine::SpriteRenderer>& background, const Ref<OrvexEngine::SpriteRenderer>& knob,
                 float alpha)
{
    if (background)
    {
        OrvexEngine::Color colour = background->get_color();
        colour.a = alpha * 0.5f;
        background->set_color(colour);
    }
    if (knob)
    {
        OrvexEngine::Color colour = knob->get_color();
        colour.a = alpha;
        knob->set_color(colour);
    }
}
} // namespace PadMath
} // namespace Game
