#pragma once
// The pads' entrance: their anchor placed on the screen, then a slide from below the view up
// to the resting spot.
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Vector2.h"

class TweenPosition;

namespace OrvexEngine
{
class MonoBehaviour;
}

namespace Game
{
namespace PadSlideIn
{
// The world y the slide starts from.
constexpr float kStartY = -10.0f;
// Runs the anchor's screen positioning now; nothing without one.
void PlaceAnchor(const Ref<OrvexEngine::MonoBehaviour>& positioning);
// Sets the tween (world space) from (rest x, -10) to the resting spot and answers where the
// pad starts; without a tween it starts at rest.
OrvexEngine::Vector2 Prepare(const Ref<TweenPosition>& tween, const OrvexEngine::Vector2& rest);
// A slide still running is put at its end and switched off.
void Finish(const Ref<TweenPosition>& tween);
} // namespace PadSlideIn
} // namespace Game
