#pragma once
// The meshes of the built-in resources, made in code: "Quad.fbx" and "Cube.fbx".
#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class Object;
class SerializedFileWriter;

// Local identifiers of the built-in resource table.
constexpr int64_t kBuiltinCubeMeshIdentifier = 10202;
constexpr int64_t kBuiltinQuadMeshIdentifier = 10210;

// A unit quad in the xy plane facing -z (4 vertices, 2 triangles) and a unit cube centred on
// the origin (4 vertices per face, so each face has its own normals and uvs), both readable.
Mesh* CreateQuadMesh();
Mesh* CreateCubeMesh();

// Adds both meshes at their built-in local identifiers; the made objects are appended to
// `made` for the caller to destroy. False with the reason on failure.
bool AddBuiltinMeshes(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error);
