#pragma once
// The Bullet side of a cooked triangle mesh, made on first use. Layer sources only.
class btBvhTriangleMeshShape;

namespace Physics3D
{
class TriangleMesh;
// Null for a mesh Bullet cannot take.
btBvhTriangleMeshShape* GetBulletMeshShape(TriangleMesh& mesh);
} // namespace Physics3D
