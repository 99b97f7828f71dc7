#pragma once
// The GUI's one point-in-rectangle rule: left and top edges inside, right and bottom outside.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

inline bool GUIRectContains(const Rectf& r, const Vector2f& p)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
