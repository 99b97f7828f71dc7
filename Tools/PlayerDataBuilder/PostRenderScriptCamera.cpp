#include "Tools/PlayerDataBuilder/PostRenderScriptCamera.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"

PostRenderScriptCamera::~PostRenderScriptCamera()
{
    if (m_GameObject != nullptr)
        DestroyGameObjectHierarchy(*m_GameObject);
}

bool PostRenderScriptCamera::Add(ObjectFileWriter& writer, MonoScript* script, std::string& error)
{
    if (script == nullptr)
    {
        error = "the class MonoScript cannot be produced";
        return false;
    }
    Orvex::GameObject& gameObject =
        CreateGameObjectWithComponents("Drawing Camera", "Transform", "Camera", "MonoBehaviour", nullptr);
    m_GameObject = &gameObject;
    auto* camera = static_cast<Camera*>(gameObject.GetComponentByClassID(ClassID(Camera)));
    auto* component = static_cast<MonoBehaviour*>(gameObject.GetComponentByClassID(ClassID(MonoBehaviour)));
    if (camera == nullptr || component == nullptr)
    {
        error = "the classes Camera and MonoBehaviour cannot be produced";
        return false;
    }
    gameObject.GetTransformPtr()->SetPosition(Vector3f(0, 0, -10));
    camera->SetOrthographic(true);
    // After the main camera, keeping its picture: only the script draws.
    camera->SetClearFlags(kClearNothing);
    camera->SetCullingMask(0);
    camera->SetDepth(10.0f);
    component->SetScriptReferenceForLoad(script->GetInstanceID());
    writer.Add(gameObject);
    writer.Add(*gameObject.GetTransformPtr());
    writer.Add(*camera);
    writer.Add(*component);
    return true;
}
