#pragma once
// Rotations between quaternions, matrices and Euler angles. Euler angles (x, y, z) in radians mean
// Ry(y) * Rx(x) * Rz(z): z is applied first, then x, then y.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out);
// Zero translation, last row (0, 0, 0, 1).
void QuaternionToMatrix4x4(const Quaternionf& q, Matrix4x4f& out);

// Shoemake's method; the 4x4 form reads the upper 3x3.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out);
void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out);

// False (out unwritten) when forward is too short or parallel to up.
bool QuaternionLookRotation(const Vector3f& forward, const Vector3f& up, Quaternionf& out);

// Raw angles of a rotation matrix, not wrapped; false in the two degenerate (gimbal) branches.
bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out);
// Angles wrapped into [0, 2pi) up to a tolerance of 1e-4.
Vector3f QuaternionToEuler(const Quaternionf& q);
Quaternionf EulerToQuaternion(const Vector3f& euler);
