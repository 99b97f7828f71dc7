#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

const Vector2f Vector2f::zero(0.0f, 0.0f);
const Vector2f Vector2f::one(1.0f, 1.0f);
const Vector3f Vector3f::zero(0.0f, 0.0f, 0.0f);
const Vector3f Vector3f::one(1.0f, 1.0f, 1.0f);
const Vector3f Vector3f::xAxis(1.0f, 0.0f, 0.0f);
const Vector3f Vector3f::yAxis(0.0f, 1.0f, 0.0f);
const Vector3f Vector3f::zAxis(0.0f, 0.0f, 1.0f);
