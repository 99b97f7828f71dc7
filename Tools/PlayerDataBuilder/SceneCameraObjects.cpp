#include "Tools/PlayerDataBuilder/SceneCameraObjects.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/RendererLevelObjects.h"

namespace
{
// In front of the scene's plane, looking along +z at its centre.
const Vector3f kCameraPosition(0, 0, -10);
} // namespace

SceneCameraObjects::SceneCameraObjects() = default;

SceneCameraObjects::~SceneCameraObjects()
{
    for (Orvex::GameObject* gameObject : m_GameObjects)
        DestroyGameObjectHierarchy(*gameObject);
}

bool SceneCameraObjects::Add(ObjectFileWriter& writer, const std::vector<SceneCameraSettings>& cameras,
                             bool withRenderers, std::string& error)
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
        writer.Add(gameObject);
        writer.Add(*gameObject.GetTransformPtr());
        writer.Add(*camera);
        ++index;
    }
    if (!withRenderers)
        return true;
    m_Renderers = std::make_unique<RendererLevelObjects>();
    return m_Renderers->Add(writer, error);
}
