#include "Game/Menus/PlacementCamera.h"
#include <string>
#include "Game/Flow/FlowNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
namespace
{
Ref<OrvexEngine::Camera> CameraOfObject(const char* name)
{
    Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString(name));
    if (!holder)
    {
        const std::string message = std::string("There is no \"") + name + "\" in the scene to place by.";
        throw NullReferenceException(message.c_str());
    }
    return holder->GetComponent<OrvexEngine::Camera>();
}
} // namespace

Ref<OrvexEngine::Camera> ChoosePlacementCamera(bool useNGUICamera, bool useNormalGUICamera)
{
    Ref<OrvexEngine::Camera> camera;
    if (useNGUICamera)
        camera = CameraOfObject("NGUICamera");
    // The in-level menus are there only inside a level.
    if (useNormalGUICamera && MenusLink::current != nullptr)
        camera = CameraOfObject("GUI Camera");
    if (!camera)
        camera = OrvexEngine::Camera::get_main();
    return camera;
}

OrvexEngine::Vector3 PlacementPoint(const Ref<OrvexEngine::Camera>& camera, const OrvexEngine::Vector2& factor,
                                    float keepZ)
{
    const float depth = -camera->get_transform()->get_position().z;
    const OrvexEngine::Vector3 across = camera->ViewportToWorldPoint(OrvexEngine::Vector3(factor.x, 0.0f, depth));
    const OrvexEngine::Vector3 up = camera->ViewportToWorldPoint(OrvexEngine::Vector3(0.0f, factor.y, depth));
    return OrvexEngine::Vector3(across.x, up.y, keepZ);
}
} // namespace Game
