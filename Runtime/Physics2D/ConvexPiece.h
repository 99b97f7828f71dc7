#pragma once
// The preconditions Box2D's polygon construction asserts, checked before any polygon
// reaches it: 3 to 8 corners, welded corners apart, a hull with proper edges and area.
#include "Runtime/Core/Math/Vector2.h"

// Corners must also be finite and within kConvexPieceMaxCoordinate of the body origin.
constexpr float kConvexPieceMaxCoordinate = 1e6f;
bool ConvexPieceIsValid(const Vector2f* points, int count);
