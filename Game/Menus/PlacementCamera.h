#pragma once
// What the placement components share: the camera they place by and the world point of a
// pair of viewport fractions on the plane z = 0 seen from that camera.
#include "Platform/ScriptingRuntime/Ref.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvexEngine
{
class Camera;
}

namespace Game
{
// "NGUICamera"'s camera when useNGUICamera; then "GUI Camera"'s inside a level when
// useNormalGUICamera; else the main camera. A named object the scene lacks raises
// NullReferenceException.
Ref<OrvexEngine::Camera> ChoosePlacementCamera(bool useNGUICamera, bool useNormalGUICamera);
// The steps both placement components share, over their fields of the same names.
template <class P> void ChooseCameraOf(P& placement)
{
    placement.inited = true;
    placement.cam = ChoosePlacementCamera(placement.useNGUICamera, placement.useNormalGUICamera);
}
// Chooses again when the camera is gone, then places.
template <class P> void SetPositionOf(P& placement)
{
    if (!placement.cam)
        ChooseCameraOf(placement);
    placement.OnlyPosition();
}
// One subscription of the handler per component, however often it is asked for.
template <auto Handler, class Event, class P> void SubscribeOnce(Event& event, P* placement, bool& subscribed)
{
    if (subscribed)
        return;
    event += Event::template Of<Handler>(placement);
    subscribed = true;
}
template <auto Handler, class Event, class P> void Unsubscribe(Event& event, P* placement, bool& subscribed)
{
    if (subscribed)
        event -= Event::template Of<Handler>(placement);
    subscribed = false;
}

// x and y of the camera's world points of (factor.x, 0) and (0, factor.y) at the depth of
// the plane z = 0; z is keepZ.
OrvexEngine::Vector3 PlacementPoint(const Ref<OrvexEngine::Camera>& camera, const OrvexEngine::Vector2& factor,
                                    float keepZ);
} // namespace Game
