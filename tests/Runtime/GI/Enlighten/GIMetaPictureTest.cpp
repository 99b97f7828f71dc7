#include "tests/Runtime/GI/Enlighten/GIMetaPictureTest.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "tests/Runtime/Graphics/RenderTextureTestSupport.h"
#include "tests/Runtime/Shaders/TestShaderObjects.h"

void GIMetaPictureTest::SetUpTestSuite()
{
    SetUpRenderTextureClasses();
    CameraTestObjects::SetUpSuite();
}

void GIMetaPictureTest::TearDownTestSuite()
{
    CameraTestObjects::TearDownSuite();
}

void GIMetaPictureTest::SetUp()
{
    GLESDeviceTest::SetUp();
    ASSERT_NE(device, nullptr);
    GetMeshVertexFormatManager().ClearDeclarations();
    CleanupRendererScene();
    CreateTempRenderTexturePool();
    m_Objects.Begin();
    std::string error;
    ASSERT_TRUE(m_Resources.Load("gi_meta_picture", error)) << error;
}

void GIMetaPictureTest::TearDown()
{
    RenderTexture::ClearActive();
    if (device != nullptr)
        RenderTexture::SetActive(nullptr);
    for (Orvex::GameObject* object : m_GameObjects)
        DestroyObjectImmediate(object);
    m_GameObjects.clear();
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
    m_Assets.clear();
    m_Resources.Unload();
    m_Objects.End();
    CleanupRendererScene();
    if (TempRenderTexturePool* pool = GetTempRenderTexturePool())
        pool->Clear();
    DestroyTempRenderTexturePool();
    GetMeshVertexFormatManager().ClearDeclarations();
    GLESDeviceTest::TearDown();
}

Shader* GIMetaPictureTest::AddShader(const char* text)
{
    Shader* shader = MakeRegisteredShader(text);
    EXPECT_NE(shader, nullptr);
    if (shader == nullptr)
        return nullptr;
    m_Assets.push_back(shader);
    EXPECT_TRUE(shader->IsSupported());
    return shader;
}

Material* GIMetaPictureTest::AddMaterial(Shader& shader)
{
    Material* material = Material::CreateMaterial(shader, 0);
    m_Assets.push_back(material);
    return material;
}

Mesh* GIMetaPictureTest::AddQuadMesh()
{
    Mesh* mesh = CreateQuadMesh();
    EXPECT_NE(mesh, nullptr);
    if (mesh == nullptr)
        return nullptr;
    m_Assets.push_back(mesh);
    const Vector2f uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->SetUv2D(1, uv, 4);
    return mesh;
}

MeshRenderer* GIMetaPictureTest::AddMeshRenderer(const char* name, Mesh& mesh, Material& material)
{
    Orvex::GameObject& object = CreateGameObjectWithComponents(name, "Transform", "MeshFilter", "MeshRenderer", nullptr);
    m_GameObjects.push_back(&object);
    static_cast<MeshFilter*>(object.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(&mesh));
    MeshRenderer* renderer = static_cast<MeshRenderer*>(object.GetComponentByClassID(ClassID(MeshRenderer)));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Material>(&material), 0);
    return renderer;
}
