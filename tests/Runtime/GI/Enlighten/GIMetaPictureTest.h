#pragma once
// The GI meta pass pictures' fixture: the real OpenGL ES device (llvmpipe), the built-in
// resources, a render-texture pool, and mesh renderers of test shaders that it destroys again.
#include <string>
#include <vector>
#include "tests/Runtime/Camera/CameraTestSupport.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/Runtime/Graphics/BuiltinResourcesTestScope.h"

class Material;
class Mesh;
class MeshRenderer;
class Object;
class Shader;
namespace Orvex
{
class GameObject;
}

class GIMetaPictureTest : public GLESDeviceTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Registered and supported (a test failure otherwise); destroyed with the fixture.
    Shader* AddShader(const char* text);
    Material* AddMaterial(Shader& shader);
    // The quad mesh of the built-in meshes, with its UVs as second UVs too.
    Mesh* AddQuadMesh();
    // A game object with a mesh filter of the mesh and a mesh renderer of the one material.
    MeshRenderer* AddMeshRenderer(const char* name, Mesh& mesh, Material& material);

private:
    CameraTestObjects m_Objects;
    BuiltinResourcesTestScope m_Resources;
    std::vector<Orvex::GameObject*> m_GameObjects;
    // Materials, meshes and shaders, destroyed in reverse order.
    std::vector<Object*> m_Assets;
};
