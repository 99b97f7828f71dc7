#include "Tools/PlayerDataBuilder/LitLevelObjects.h"
#include <fstream>
#include <iterator>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

const char kLitLevelQuadName[] = "LitQuad";
const char kLitLevelSunName[] = "Sun";
const char kLitLevelLampName[] = "Lamp";
const char kLitShaderFileName[] = "Lit-Diffuse.shader";
const char kLitShaderName[] = "Lit/Diffuse";

LitLevelObjects::~LitLevelObjects()
{
    for (Object* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(gameObject));
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        DestroySingleObject(*it);
}

bool LitLevelObjects::Add(ObjectFileWriter& writer, std::string& error)
{
    const std::string path = GetBuiltinShaderSourceFolder() + "/" + kLitShaderFileName;
    std::ifstream stream(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream || text.empty())
    {
        error = "cannot read " + path;
        return false;
    }
    Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    Mesh* quad = CreateQuadMesh();
    if (shader != nullptr)
        m_Made.push_back(shader);
    if (quad != nullptr)
        m_Made.push_back(quad);
    if (shader == nullptr || quad == nullptr)
    {
        error = "the lit shader or quad cannot be made";
        return false;
    }
    shader->SetScriptText(text);
    shader->SetName(kLitShaderName);
    Material* white = Material::CreateMaterial(*shader, 0);
    if (white == nullptr)
    {
        error = "the lit material cannot be made";
        return false;
    }
    m_Made.push_back(white);
    white->SetName("LitWhite");
    white->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(1, 1, 1, 1));

    Orvex::GameObject& quadObject =
        CreateGameObjectWithComponents(kLitLevelQuadName, "Transform", "MeshFilter", "MeshRenderer", nullptr);
    m_GameObjects.push_back(&quadObject);
    static_cast<MeshFilter*>(quadObject.GetComponentByClassID(ClassID(MeshFilter)))->SetSharedMesh(PPtr<Mesh>(quad));
    auto& renderer = *static_cast<MeshRenderer*>(quadObject.GetComponentByClassID(ClassID(MeshRenderer)));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(white), 0);

    Orvex::GameObject& sunObject = CreateGameObjectWithComponents(kLitLevelSunName, "Transform", "Light", nullptr);
    m_GameObjects.push_back(&sunObject);
    Light& sun = *static_cast<Light*>(sunObject.GetComponentByClassID(ClassID(Light)));
    sun.SetType(kLightKindDirectional);
    sun.SetColor(ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    sun.SetIntensity(1.0f);

    Orvex::GameObject& lampObject = CreateGameObjectWithComponents(kLitLevelLampName, "Transform", "Light", nullptr);
    m_GameObjects.push_back(&lampObject);
    lampObject.GetTransformPtr()->SetPosition(Vector3f(0.0f, 0.0f, -2.0f));
    Light& lamp = *static_cast<Light*>(lampObject.GetComponentByClassID(ClassID(Light)));
    lamp.SetType(kLightKindPoint);
    lamp.SetRange(10.0f);
    // Drawn per pixel whatever the quality level's pixel light count.
    lamp.SetRenderMode(kLightRenderModeImportant);
    lamp.SetEnabled(false);

    for (Object* object : std::initializer_list<Object*>{shader, quad, white})
        writer.Add(*object);
    for (Orvex::GameObject* gameObject : {&quadObject, &sunObject, &lampObject})
    {
        writer.Add(*gameObject);
        for (const Orvex::ComponentPair& pair : gameObject->GetComponentContainer())
            writer.Add(*pair.component);
    }
    return true;
}
