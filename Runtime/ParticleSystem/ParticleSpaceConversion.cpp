#include "Runtime/ParticleSystem/ParticleSpaceConversion.h"
#include "Runtime/Core/Math/Matrix4x4.h"

bool GetTransformationMatrix(Matrix4x4f& out, bool simulationInWorld, bool moduleInWorld,
                             const Matrix4x4f& localToWorld)
{
    Matrix4x4f unused;
    return GetTransformationMatrices(out, unused, simulationInWorld, moduleInWorld, localToWorld);
}

bool GetTransformationMatrices(Matrix4x4f& toSimulation, Matrix4x4f& toModule, bool simulationInWorld,
                               bool moduleInWorld, const Matrix4x4f& localToWorld)
{
    if (simulationInWorld == moduleInWorld)
    {
        toSimulation = Matrix4x4f::identity;
        toModule = Matrix4x4f::identity;
        return false;
    }
    Matrix4x4f inverse;
    InvertAffineMatrix4x4(localToWorld.GetPtr(), inverse.GetPtr());
    toSimulation = simulationInWorld ? localToWorld : inverse;
    toModule = simulationInWorld ? inverse : localToWorld;
    return true;
}
