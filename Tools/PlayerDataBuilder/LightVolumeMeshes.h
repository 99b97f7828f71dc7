#pragma once
// The light-volume meshes of the built-in resources, made in code: "icosahedron.fbx" (a coarse
// sphere), "icosphere.fbx" (a fine one) and "pyramid.fbx" (a spot light's cone). Each encloses
// the volume it stands for, so a light scaled by its range never cuts off what it lights.
#include <string>
#include <vector>

class Mesh;
class Object;
class SerializedFileWriter;

// Spheres whose every face lies at distance 1 or more from the centre.
Mesh* CreateIcosahedronMesh();
// The icosahedron subdivided twice (320 triangles).
Mesh* CreateIcosphereMesh();
// Apex at the origin, square base at z = 1 from (-1, -1) to (1, 1): holds a cone of cotangent 1.
Mesh* CreatePyramidMesh();

// Adds the three meshes at their built-in local identifiers; made objects are appended to
// `made` for the caller to destroy. False with the reason on failure.
bool AddLightVolumeMeshes(SerializedFileWriter& writer, std::vector<Object*>& made, std::string& error);
