#pragma once
// The meshes of the built-in resources, made in code: "Quad.fbx", "Cube.fbx" and "RadialRing".
#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class Object;
class SerializedFileWriter;

// Local identifiers of the built-in resource table.
constexpr int64_t kBuiltinCubeMeshIdentifier = 10202;
constexpr int64_t kBuiltinQuadMeshIdentifier = 10210;
// Ours; no other built-in resource takes the identifier.
constexpr int64_t kBuiltinRadialRingMeshIdentifier = 10214;

// The ring's segments, and its inner radius (the outer one is 0.5).
constexpr int kRadialRingSegments = 48;
constexpr float kRadialRingInnerRadius = 0.34f;

// A unit quad in the xy plane facing -z (4 vertices, 2 triangles) and a unit cube centred on
// the origin (4 vertices per face, so each face has its own normals and uvs), both readable.
Mesh* CreateQuadMesh();
Mesh* CreateCubeMesh();
// A flat ring in the xy plane facing -z, centred on the origin, outer diameter 1. Its u runs
// counter-clockwise from the top from 0 round to 0.5, so a texture whose right half is the
// fill, scrolled by up to half its width, fills the ring clockwise from the top; v is 0 at
// the inner edge and 1 at the outer one.
Mesh* CreateRadialRingMesh();

// Adds the meshes at their built-in local identifiers; the made objects are appended to
// `made` for the caller to destroy. False with the reason on failure.
bool AddBuiltinMeshes(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error);
