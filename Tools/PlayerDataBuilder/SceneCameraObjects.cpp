#include "Tools/PlayerDataBuilder/SceneCameraObjects.h"
#include <fstream>
#include <iterator>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tools/PlayerDataBuilder/BuiltinResourcesWriter.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/TextureAssetWriter/SpriteAssetWriter.h"
#include "Tools/TextureAssetWriter/TextureAssetWriter.h"

const char kSceneSpriteName[] = "CentreSprite";

namespace
{
// In front of the scene's plane, looking along +z at its centre.
const Vector3f kCameraPosition(0, 0, -10);
constexpr int kSpriteSide = 4;
// The default sprite shader, its source kept beside the builder; the scene holds its own copy
// because a file here cannot refer into the built-in resources.
const char kSpriteShaderFile[] = "Sprites-Default.shader";
} // namespace

SceneCameraObjects::SceneCameraObjects() = default;

SceneCameraObjects::~SceneCameraObjects()
{
    for (Orvex::GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
}

void SceneCameraObjects::AddGameObject(ObjectFileWriter& writer, Orvex::GameObject& gameObject, Object& component)
{
    writer.Add(gameObject);
    writer.Add(*gameObject.GetTransformPtr());
    writer.Add(component);
}

bool SceneCameraObjects::Add(ObjectFileWriter& writer, const std::vector<SceneCameraSettings>& cameras,
                             bool withSprite, std::string& error)
{
    const std::vector<SceneCameraSettings> fullScreen(1);
    int index = 0;
    for (const SceneCameraSettings& settings : cameras.empty() ? fullScreen : cameras)
    {
        const std::string name = index == 0 ? std::string("Main Camera") : "Camera " + std::to_string(index);
        Orvex::GameObject& gameObject = CreateGameObjectWithComponents(name.c_str(), "Transform", "Camera", nullptr);
        m_GameObjects.push_back(&gameObject);
        auto* camera = static_cast<Camera*>(gameObject.GetComponentByClassID(ClassID(Camera)));
        if (camera == nullptr)
        {
            error = "the class Camera cannot be produced";
            return false;
        }
        gameObject.GetTransformPtr()->SetPosition(kCameraPosition);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(settings.orthographicSize);
        camera->SetClearFlags(kClearSolidColor);
        camera->SetBackgroundColor(settings.background);
        camera->SetNormalizedViewportRect(settings.viewport);
        // Later cameras draw over earlier ones where they overlap.
        camera->SetDepth(float(index) - 1.0f);
        AddGameObject(writer, gameObject, *camera);
        ++index;
    }
    return !withSprite || AddSprite(writer, error);
}

bool SceneCameraObjects::AddSprite(ObjectFileWriter& writer, std::string& error)
{
    const std::string path = GetBuiltinShaderSourceFolder() + "/" + kSpriteShaderFile;
    std::ifstream stream(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (text.empty())
    {
        error = "cannot read " + path;
        return false;
    }
    Object* produced = Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default);
    if (produced == nullptr)
    {
        error = "the class Shader cannot be produced";
        return false;
    }
    m_Assets.push_back(produced);
    Shader& shader = *static_cast<Shader*>(produced);
    shader.Reset();
    // Stored as text: the player parses it for its device.
    shader.TextAsset::SetScriptText(text);

    uint8_t red[kSpriteSide * kSpriteSide * 4];
    for (int i = 0; i < kSpriteSide * kSpriteSide; ++i)
    {
        red[i * 4 + 0] = 255;
        red[i * 4 + 1] = 0;
        red[i * 4 + 2] = 0;
        red[i * 4 + 3] = 255;
    }
    Texture2D* texture = CreateTexture2DAsset(kSceneSpriteName, kSpriteSide, kSpriteSide, kTexFormatRGBA32, red, false);
    if (texture != nullptr)
        m_Assets.push_back(texture);
    Sprite* sprite = texture != nullptr ? CreateSpriteAsset(kSceneSpriteName, *texture, Rectf(0, 0, kSpriteSide, kSpriteSide),
                                                            Vector2f(0.5f, 0.5f), float(kSpriteSide))
                                        : nullptr;
    if (sprite != nullptr)
        m_Assets.push_back(sprite);
    Material* material = sprite != nullptr ? Material::CreateMaterial(shader, 0) : nullptr;
    if (material == nullptr)
    {
        error = "the scene sprite's texture, sprite or material cannot be made";
        return false;
    }
    m_Assets.push_back(material);
    material->SetName(kSceneSpriteName);
    material->SetTexture(PropertyNameToIndex("_MainTex"), texture);
    // The shader is not parsed here, so its property defaults are not known to the material.
    material->SetColor(PropertyNameToIndex("_Color"), ColorRGBAf(1, 1, 1, 1));

    Orvex::GameObject& gameObject = CreateGameObjectWithComponents(kSceneSpriteName, "Transform", "SpriteRenderer", nullptr);
    m_GameObjects.push_back(&gameObject);
    auto& renderer = *static_cast<SpriteRenderer*>(gameObject.GetComponentByClassID(ClassID(SpriteRenderer)));
    renderer.SetSprite(PPtr<Sprite>(sprite));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(material), 0);
    for (Object* asset : m_Assets)
        writer.Add(*asset);
    AddGameObject(writer, gameObject, renderer);
    return true;
}
