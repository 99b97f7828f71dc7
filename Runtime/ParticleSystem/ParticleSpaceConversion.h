#pragma once
// Matrices between a module's space and the system's simulation space.
class Matrix4x4f;

// False with identity when both spaces agree.
bool GetTransformationMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld,
                             const Matrix4x4f& localToWorld);
// The module-to-simulation matrix and its inverse; false with two identities when the spaces agree.
bool GetTransformationMatrices(Matrix4x4f& toSimulation, Matrix4x4f& toModule, bool simulationInWorld,
                               bool moduleInWorld, const Matrix4x4f& localToWorld);
