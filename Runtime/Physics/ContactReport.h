#pragma once
// One contact pair as the collision messages carry it, and one of its points.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3.h"

class Collider;
class Rigidbody;

struct ContactPointRecord
{
    Collider* colliders[2];
    Vector3f point;
    Vector3f normal;
};

struct ContactReport
{
    // Touch found 4, persists 8, lost 16.
    uint32_t events = 0;
    // 0: the message goes to the first collider's side, 1: the second's.
    uint32_t receivingSide = 0;
    Rigidbody* bodies[2] = {nullptr, nullptr};
    Collider* colliders[2] = {nullptr, nullptr};
    Vector3f totalImpulse;
    Vector3f unused;
    Vector3f relativeVelocity;
    dynamic_array<ContactPointRecord> points;

    ContactReport() : points(kMemPhysics) {}
};

enum
{
    // Contact points taken per pair.
    kMaxContactPointsPerPair = 16,
};
