#pragma once
// The hit record of the 3D queries, as the native queries and the scripts' results hold it.
#include <cstdint>
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

class Collider;

struct RaycastHit
{
    Vector3f m_Point;
    Vector3f m_Normal;
    // The source mesh's triangle for a mesh collider, else -1.
    int32_t m_FaceID = -1;
    float m_Distance = 0.0f;
    Vector2f m_UV;
    Collider* m_Collider = nullptr;
};
