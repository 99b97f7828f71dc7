#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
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
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinMeshes.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"

const char kRendererLevelQuadName[] = "GreenQuad";
const char kRendererLevelSpriteName[] = "RedSprite";

namespace
{
// The colour of the material, over the white default texture.
const char kQuadShader[] =
    "Shader \"Level/ColoredQuad\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
    "_MainTex (\"Texture\", 2D) = \"white\" {} } SubShader { Pass { Cull Off ZTest Always ZWrite Off "
    "BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Color] combine constant } } } }";
// The sprite's texture times the vertex tint, blended over what is there.
const char kSpriteShader[] =
    "Shader \"Level/TintedSprite\" { Properties { _MainTex (\"Sprite\", 2D) = \"white\" {} } "
    "SubShader { Pass { Cull Off ZTest Always ZWrite Off Blend SrcAlpha OneMinusSrcAlpha "
    "BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { combine texture * primary } } } }";

constexpr int kSpriteSide = 4;
} // namespace

RendererLevelObjects::~RendererLevelObjects()
{
    for (Object* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*static_cast<Orvex::GameObject*>(gameObject));
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        DestroySingleObject(*it);
}

Shader* CreateShaderAsset(const char* text, std::vector<Object*>& made)
{
    auto* shader =
        static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    if (shader != nullptr)
    {
        shader->SetScriptText(text);
        made.push_back(shader);
    }
    return shader;
}

bool RendererLevelObjects::Add(ObjectFileWriter& writer, std::string& error)
{
    Shader* quadShader = CreateShaderAsset(kQuadShader, m_Made);
    Shader* spriteShader = CreateShaderAsset(kSpriteShader, m_Made);
    Mesh* quad = CreateQuadMesh();
    if (quad != nullptr)
        m_Made.push_back(quad);
    const uint8_t red[4] = {255, 0, 0, 255};
    Texture2D* texture = nullptr;
    Sprite* sprite = CreateSolidSpriteAsset("RedSprite", kSpriteSide, red, m_Made, texture);
    if (quadShader == nullptr || spriteShader == nullptr || quad == nullptr || texture == nullptr || sprite == nullptr)
    {
        error = "the renderers' shaders, quad, texture or sprite cannot be made";
        return false;
    }
    Material* green = Material::CreateMaterial(*quadShader, 0);
    Material* tinted = Material::CreateMaterial(*spriteShader, 0);
    if (green == nullptr || tinted == nullptr)
    {
        error = "the renderers' materials cannot be made";
        return false;
    }
    m_Made.push_back(green);
    m_Made.push_back(tinted);
    green->SetName("GreenQuad");
    green->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(0, 1, 0, 1));
    tinted->SetName("RedSprite");
    tinted->SetTexture(PropertyNameToIndex("_MainTex"), texture);

    Orvex::GameObject& quadObject =
        CreateGameObjectWithComponents(kRendererLevelQuadName, "Transform", "MeshFilter", "MeshRenderer", nullptr);
    m_GameObjects.push_back(&quadObject);
    auto& filter = *static_cast<MeshFilter*>(quadObject.GetComponentByClassID(ClassID(MeshFilter)));
    auto& meshRenderer = *static_cast<MeshRenderer*>(quadObject.GetComponentByClassID(ClassID(MeshRenderer)));
    filter.SetSharedMesh(PPtr<Mesh>(quad));
    meshRenderer.SetMaterialCount(1);
    meshRenderer.SetMaterial(PPtr<Material>(green), 0);

    Orvex::GameObject& spriteObject =
        CreateGameObjectWithComponents(kRendererLevelSpriteName, "Transform", "SpriteRenderer", nullptr);
    m_GameObjects.push_back(&spriteObject);
    auto& spriteRenderer = *static_cast<SpriteRenderer*>(spriteObject.GetComponentByClassID(ClassID(SpriteRenderer)));
    spriteRenderer.SetSprite(PPtr<Sprite>(sprite));
    spriteRenderer.SetMaterialCount(1);
    spriteRenderer.SetMaterial(PPtr<Material>(tinted), 0);

    for (Object* object : std::initializer_list<Object*>{quadShader, spriteShader, quad, texture, sprite, green, tinted})
        writer.Add(*object);
    for (Orvex::GameObject* gameObject : {&quadObject, &spriteObject})
    {
        writer.Add(*gameObject);
        for (const Orvex::ComponentPair& pair : gameObject->GetComponentContainer())
            writer.Add(*pair.component);
    }
    return true;
}
