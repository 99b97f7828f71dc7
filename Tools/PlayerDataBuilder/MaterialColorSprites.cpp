#include "Tools/PlayerDataBuilder/MaterialColorSprites.h"
#include <cstdint>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"

const char kMaterialColorScriptClass[] = "MaterialColorScript";
const float kMaterialColorSpriteX[2] = {-2.0f, 2.0f};

namespace
{
// The material's colour alone: the picture is about which colour each renderer's material has.
const char kFlatColorShader[] =
    "Shader \"Level/FlatColorSprite\" { Properties { _Color (\"Color\", Color) = (1,1,1,1) "
    "_MainTex (\"Sprite\", 2D) = \"white\" {} } SubShader { Pass { Cull Off ZTest Always ZWrite Off "
    "BindChannels { Bind \"Vertex\", vertex Bind \"TexCoord\", texcoord } "
    "SetTexture [_MainTex] { constantColor [_Color] combine constant } } } }";

constexpr int kSide = 4;
} // namespace

MaterialColorSprites::~MaterialColorSprites()
{
    for (Orvex::GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
}

bool MaterialColorSprites::Add(ObjectFileWriter& writer, MonoScript* script, std::string& error)
{
    Shader* shader = CreateShaderAsset(kFlatColorShader, m_Assets);
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture2D* texture = nullptr;
    Sprite* sprite = CreateSolidSpriteAsset("FlatSprite", kSide, white, m_Assets, texture);
    Material* material = shader != nullptr ? Material::CreateMaterial(*shader, 0) : nullptr;
    if (material != nullptr)
        m_Assets.push_back(material);
    if (script == nullptr || shader == nullptr || texture == nullptr || sprite == nullptr ||
        material == nullptr)
    {
        error = "the material-colour scene's script, shader, texture, sprite or material cannot be made";
        return false;
    }
    material->SetName("SharedRed");
    // Stored directly: without a graphics device here the shader builds no sheet to set it on.
    material->GetWritableSavedProperties().m_Colors[PropertyNameToIndex("_Color")] = ColorRGBAf(1, 0, 0, 1);

    for (const Object* asset : m_Assets)
        writer.Add(*const_cast<Object*>(asset));
    for (int i = 0; i < 2; ++i)
    {
        const bool scripted = i == 0;
        Orvex::GameObject& gameObject =
            scripted ? CreateGameObjectWithComponents("TintedSprite", "Transform", "SpriteRenderer",
                                                      "MonoBehaviour", nullptr)
                     : CreateGameObjectWithComponents("SharedSprite", "Transform", "SpriteRenderer", nullptr);
        m_GameObjects.push_back(&gameObject);
        gameObject.GetTransformPtr()->SetPosition(Vector3f(kMaterialColorSpriteX[i], 0.0f, 0.0f));
        auto& renderer =
            *static_cast<SpriteRenderer*>(gameObject.GetComponentByClassID(ClassID(SpriteRenderer)));
        renderer.SetSprite(PPtr<Sprite>(sprite));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        if (scripted)
        {
            auto* component =
                static_cast<MonoBehaviour*>(gameObject.GetComponentByClassID(ClassID(MonoBehaviour)));
            component->SetScriptReferenceForLoad(script->GetInstanceID());
        }
        writer.Add(gameObject);
        for (const Orvex::ComponentPair& pair : gameObject.GetComponentContainer())
            writer.Add(*pair.component);
    }
    return true;
}
