#pragma once
// The 2D hit record, the same in native queries and in the scripts' result arrays (where
// the collider field holds the collider's script object instead).
#include "Runtime/Core/Math/Vector2.h"

class Collider2D;

struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};
