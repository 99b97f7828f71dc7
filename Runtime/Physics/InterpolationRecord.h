#pragma once
// A rigid body's place in the manager's interpolation: the pose before the last step.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Rigidbody;

struct InterpolationRecord
{
    Vector3f position;
    Quaternionf rotation;
    Rigidbody* body = nullptr;
    // Set by a teleport: the next interpolation of this body is skipped.
    bool skip = false;
};
