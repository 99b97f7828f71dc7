#pragma once
// Stored forms of the 3D physics objects (the physics settings, colliders, rigid bodies,
// physic materials)
// written by the engine's own write pass, and collision meshes cooked to the layer's stored
// form, for player data, test fixtures and fuzz seeds.
#include <cstdint>
#include <vector>
#include "Runtime/Core/Math/Vector3.h"

class Object;
class SerializedFileWriter;

// The object's stored bytes in the running byte order; empty when it is not a physics object.
std::vector<uint8_t> WriteStoredPhysicsObject(Object& object, uint32_t flags = 0);

// A triangle mesh (three 16-bit indices a triangle) or the convex hull of the points, cooked
// by the running kit; empty when there is no kit or the cooking refuses the data.
std::vector<uint8_t> CookTriangleMeshBytes(const std::vector<Vector3f>& points, const std::vector<uint16_t>& indices);
std::vector<uint8_t> CookConvexMeshBytes(const std::vector<Vector3f>& points);

// Adds the object to a file being written under pathID; false when it is not a physics
// object or its write pass failed.
bool AddStoredPhysicsObject(SerializedFileWriter& writer, int64_t pathID, Object& object);
