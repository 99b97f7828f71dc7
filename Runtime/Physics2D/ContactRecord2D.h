#pragma once
// One record per pair of 2D colliders in contact; reports are whole copies of it.
#include <cstdint>
#include "Runtime/Core/Math/Vector2.h"

class Rigidbody2D;
class Collider2D;

enum ContactState2D : int32_t
{
    kContactDropped = 0,
    kContactEntered = 1,
    kContactExited = 2,
    kContactStaying = 3,
    kContactSuspended = 4,
};

struct ContactRecord2D
{
    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    Vector2f normal;
    Vector2f points[2];
    float separations[2] = {0.0f, 0.0f};
    Vector2f relativeVelocity;
    int32_t state = kContactDropped;
    bool sideA = false;
    bool isTriggerPair = false;
    bool reported = false;
    bool enabled = true;
};

// What one side of a contact sees: the other side's body and collider, the normal towards
// the receiver and the relative velocity of the receiver's side.
struct Collision2DView
{
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr;
    Vector2f relativeVelocity;
    int32_t contactCount = 0;
    Vector2f points[2];
    Vector2f normals[2];
    Collider2D* contactCollider = nullptr;
    Collider2D* otherCollider = nullptr;
    bool enabled = true;
};
Collision2DView MakeCollision2DView(const ContactRecord2D& record);
