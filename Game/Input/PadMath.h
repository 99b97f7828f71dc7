#pragma once
// The pads' plane geometry.
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class SpriteRenderer;
class Transform;
}

namespace Game
{
namespace PadMath
{
float Distance(const OrvexEngine::Vector2& a, const OrvexEngine::Vector2& b);
// centre + (point − centre), scaled down to at most radius long.
OrvexEngine::Vector2 ClampedAround(const OrvexEngine::Vector2& centre, const OrvexEngine::Vector2& point, float radius);
// The anchor's plane position plus the offset.
OrvexEngine::Vector2 RestingSpot(const Ref<OrvexEngine::Transform>& anchor, const OrvexEngine::Vector2& offset);
OrvexEngine::Vector2 PlanePosition(const Ref<OrvexEngine::Transform>& transform);
// Moves in the plane, keeping z; a missing transform is left alone.
void PlaceAt(const Ref<OrvexEngine::Transform>& transform, const OrvexEngine::Vector2& position);
// The background at half the knob's alpha, both keeping their colours.
void SetPadAlpha(const Ref<OrvexEngine::SpriteRenderer>& background, const Ref<OrvexEngine::SpriteRenderer>& knob,
                 float alpha);
} // namespace PadMath
} // namespace Game
