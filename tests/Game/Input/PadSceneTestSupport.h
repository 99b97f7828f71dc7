#pragma once
// The input tests with a level's cameras: a perspective main camera "Camera" at z = -10 and
// an orthographic "GUI Camera" (name and tag) at z = -10 that shows 100 screen pixels per
// world unit with the screen centre at the origin; 2D physics for the GUI buttons' test; the
// tags "GUI Camera" and "Button"; objects made through the API, destroyed afterwards, among
// them the level's pads.
#include <vector>
#include "InputTestSupport.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Transform.h"

class GfxDevice;
class Object;
class Physics2DSettings;

namespace OrvexEngine
{
class Camera;
}

namespace inputtest
{
class PadSceneTest : public InputTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Ref<OrvexEngine::GameObject> New(const char* name);
    // A pad resting at (restX, restY) of the GUI world, its knob a child.
    template <class Pad> Pad& MakePad(const char* name, float restX, float restY)
    {
        Ref<OrvexEngine::GameObject> anchor = New("Anchor");
        anchor->get_transform()->set_position(OrvexEngine::Vector3(restX, restY, 0.0f));
        Ref<OrvexEngine::GameObject> knob = New("Knob");
        Ref<OrvexEngine::GameObject> holder = New(name);
        Ref<OrvexEngine::SpriteRenderer> background = holder->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<OrvexEngine::SpriteRenderer> ball = knob->AddComponent<OrvexEngine::SpriteRenderer>();
        Ref<Pad> pad = holder->AddComponent<Pad>();
        pad->rendererBackground = background;
        pad->rendererBallKnob = ball;
        pad->spriteTransform = knob->get_transform();
        pad->parentTransform = anchor->get_transform();
        return *pad;
    }
    // Screen pixels of a GUI world point.
    static OrvexEngine::Vector2 GuiToScreen(float x, float y) { return OrvexEngine::Vector2(320.0f + 100.0f * x, 480.0f + 100.0f * y); }

    Ref<OrvexEngine::Camera> mainCamera;
    Ref<OrvexEngine::Camera> guiCamera;

private:
    std::vector<int32_t> m_Made;
    GfxDevice* m_PreviousDevice = nullptr;
    GfxDevice* m_Device = nullptr;
    Object* m_PreviousTags = nullptr;
    Object* m_Tags = nullptr;
    Physics2DSettings* m_Physics = nullptr;
    bool m_OwnsCameras = false;
};
} // namespace inputtest
