#pragma once
// The kit's event camera: once a frame it reads the touches (and the mouse while no finger
// is down) and sends the widget under each one its pointer messages, by SendMessage:
// "OnPress" (true when a touch lands on it, false when that touch lifts), "OnDrag" (the
// touch's movement this frame in screen pixels, while pressed), "OnClick" (lifted over the
// widget it pressed) and "OnDoubleClick" (a second click on it within kDoubleClickTime).
// A widget is an object with a 2D collider; the nearest one to the camera under the point
// gets the messages, so a widget behind another gets nothing. Of several event cameras the
// first enabled one reads the input, and cameras of greater depth are asked first.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvexEngine
{
class Camera;
}

class UICamera : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(UICamera)
public:
    // One finger's (or the mouse's) record while its messages are sent.
    class MouseOrTouch : public ScriptingObject
    {
        ORVEX_SCRIPT_CLASS_BODY(MouseOrTouch)
    public:
        OrvexEngine::Vector2 pos;
        OrvexEngine::Vector2 lastPos;
        OrvexEngine::Vector2 delta;
        OrvexEngine::Vector2 totalDelta;
        Ref<OrvexEngine::GameObject> pressed;
        Ref<OrvexEngine::GameObject> current;
        Ref<OrvexEngine::GameObject> clicked;
        float clickTime = -1000.0f;
    };

    static constexpr float kDoubleClickTime = 0.25f;
    // The record of the mouse pointer.
    static constexpr int32_t kMouseID = -1;

    void Awake();
    void OnEnable();
    void OnDisable();
    void Update();

    Ref<OrvexEngine::Camera> get_cachedCamera();

    // The camera of the first event camera; null when there is none.
    static Ref<OrvexEngine::Camera> get_mainCamera();
    // The widget under a screen point (pixels, origin bottom left) over every event camera.
    static Ref<OrvexEngine::GameObject> Raycast(const OrvexEngine::Vector2& screenPoint);

    // Set while messages are sent: the touch, its id and the camera that saw its widget.
    static Ref<MouseOrTouch> currentTouch;
    static int32_t currentTouchID;
    static Ref<OrvexEngine::Camera> currentCamera;

    bool useMouse = true;
    bool useTouch = true;

private:
    Ref<OrvexEngine::Camera> mCam;
};
