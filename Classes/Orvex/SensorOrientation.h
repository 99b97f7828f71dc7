#pragma once
// Sensor readings turned to the content orientation in which the game is shown (1 portrait,
// 2 upside down, 3 landscape right, 4 landscape left; the platform's numbers).
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

Vector3f CompensateVector(const Vector3f& v, int contentOrientation);
// The attitude times the orientation's correction (the attitude on the left).
Quaternionf CompensateAttitude(const Quaternionf& attitude, int contentOrientation);
// Degrees in [0, 360).
float CompensateHeading(float degrees, int contentOrientation);
