#pragma once
// Cameras with GUI layers and GUI textures for one test: the GUI layer class initialised
// (element registry and module interface) and cleaned up after.
#include <vector>
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

class GUILayer;
class GUITexture;

class GUITestScene
{
public:
    void Begin();
    void End();

    // A camera filling the window, with a GUI layer unless asked otherwise.
    Camera& NewGUICamera(bool withLayer = true);
    GUILayer* LayerOf(Camera& camera);
    // A GUI texture at the viewport position (local z from position.z) with that scale and inset.
    GUITexture& NewTexture(const Vector3f& position, const Vector3f& scale, const Rectf& inset, int layer = 0);
    CameraTestObjects& Objects() { return m_Objects; }

private:
    CameraTestObjects m_Objects;
    std::vector<Object*> m_GameObjects;
};
