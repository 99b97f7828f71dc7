#pragma once
// The two fixed meshes skyboxes are drawn with, kept in device vertex buffers: a cube of six
// faces (face f is vertices 6f .. 6f + 5, drawn with pass f of a six-sided sky shader) and a
// unit sphere, denser near the horizon, for every other sky shader. Built on first use on the
// main thread; released at player shutdown.
#include <cstdint>

class MeshVertexFormat;
class VertexBuffer;
struct Vector3f;

// 36 vertices of position, colour and a two-component texture coordinate (24 bytes each).
VertexBuffer* GetSkyboxCubeBuffer();
MeshVertexFormat* GetSkyboxCubeVertexFormat();
// Position, colour and a three-component texture coordinate equal to the position (28 bytes).
VertexBuffer* GetSkyboxSphereBuffer();
uint32_t GetSkyboxSphereVertexCount();
MeshVertexFormat* GetSkyboxSphereVertexFormat();
// Deletes both buffers on the active device, when there is one; the next request builds anew.
void ReleaseSkyboxMeshes();

// The sphere's triangles as positions, three a triangle; what the sphere buffer holds.
// `out` may be null to learn the count; at most `capacity` positions are written.
uint32_t BuildSkyboxSpherePositions(Vector3f* out, uint32_t capacity);

// Bytes of one vertex of each mesh.
constexpr uint32_t kSkyboxCubeVertexSize = 24;
constexpr uint32_t kSkyboxSphereVertexSize = 28;
constexpr uint32_t kSkyboxCubeVertexCount = 36;
