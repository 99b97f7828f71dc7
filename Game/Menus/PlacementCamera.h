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
// x and y of the camera's world points of (factor.x, 0) and (0, factor.y) at the depth of
// the plane z = 0; z is keepZ.
OrvexEngine::Vector3 PlacementPoint(const Ref<OrvexEngine::Camera>& camera, const OrvexEngine::Vector2& factor,
                                    float keepZ);
} // namespace Game
