#include "Tools/PlayerDataBuilder/SceneCameraObjects.h"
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
// "Sprites-Default.mat" in the built-in resource table.
constexpr int64_t kBuiltinSpriteMaterialLocalID = 10754;
} // namespace

SceneCameraObjects::SceneCameraObjects() = default;

SceneCameraObjects::~SceneCameraObjects()
{
    for (Orvex::GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
    for (auto it = m_Assets.rbegin(); it != m_Assets.rend(); ++it)
        DestroySingleObject(*it);
    for (Object* standIn : m_StandIns)
        DestroySingleObject(standIn);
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
    // The renderer draws with the built-in sprite material, as sprites do by default; a
    // live stand-in gives the reference its identity and the player loads the real one.
    Object* material = Object::Produce(ClassID(Material), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (material == nullptr)
    {
        error = "the class Material cannot be produced";
        return false;
    }
    m_StandIns.push_back(material);
    material->Reset();
    FileIdentifier resources;
    resources.pathName = kBuiltinResourcesReference;
    writer.AddExternalObject(*material, resources, kBuiltinSpriteMaterialLocalID);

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
    if (sprite == nullptr)
    {
        error = "the scene sprite's texture or sprite cannot be made";
        return false;
    }
    m_Assets.push_back(sprite);

    Orvex::GameObject& gameObject = CreateGameObjectWithComponents(kSceneSpriteName, "Transform", "SpriteRenderer", nullptr);
    m_GameObjects.push_back(&gameObject);
    auto& renderer = *static_cast<SpriteRenderer*>(gameObject.GetComponentByClassID(ClassID(SpriteRenderer)));
    renderer.SetSprite(PPtr<Sprite>(sprite));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(PPtr<Material>(static_cast<Material*>(material)), 0);
    for (Object* asset : m_Assets)
        writer.Add(*asset);
    AddGameObject(writer, gameObject, renderer);
    return true;
}
