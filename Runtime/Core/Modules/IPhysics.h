#pragma once
// The 3D physics module's services.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
class Mesh;
class Matrix4x4f;

// A collision mesh cooked by the physics module; opaque outside it.
struct KitMesh;

class IPhysics
{
public:
    virtual ~IPhysics() = 0;

    // Cooks a triangle mesh (convex false) or a convex mesh (convex true) from the mesh.
    virtual KitMesh* CreateKitMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int flags) = 0;
    virtual void ReleaseTriangleMesh(KitMesh* mesh) = 0;
    virtual void ReleaseConvexMesh(KitMesh* mesh) = 0;
};

inline IPhysics::~IPhysics() {}
