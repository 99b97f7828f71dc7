#pragma once
// The pads' plane geometry.
#include "ScriptAPI/Math/Vector2.h"

namespace Game
{
namespace PadMath
{
float Distance(const OrvexEngine::Vector2& a, const OrvexEngine::Vector2& b);
// centre + (point − centre), scaled down to at most radius long.
OrvexEngine::Vector2 ClampedAround(const OrvexEngine::Vector2& centre, const OrvexEngine::Vector2& point, float radius);
} // namespace PadMath
} // namespace Game
