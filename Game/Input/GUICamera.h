#pragma once
// The interface's camera: screen points to the GUI plane (world z = 0), for the on-screen
// pads.
#include "Game/Flow/Utilities/Singleton.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
class Transform;
}

namespace Game
{
class GUICamera : public Singleton<GUICamera>
{
    ORVEX_SCRIPT_CLASS_BODY(GUICamera)
public:
    void Start();
    // The GUI camera's screen-to-world conversion of (x, y, z − camera z).
    static OrvexEngine::Vector3 ScreenToWorldPoint2D(const OrvexEngine::Vector3& screenPoint);

    Ref<OrvexEngine::Camera> myCamera;
    Ref<OrvexEngine::Transform> myTransform;

private:
    void CacheComponents();
};
} // namespace Game
